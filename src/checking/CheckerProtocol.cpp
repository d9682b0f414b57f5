/*
 * Encodes the requests to the checker and decodes its output. encode frames a list of byte
 * strings, and encodeCheck lays a check request out as key-value pairs, repeating a key for each
 * entry of a list. MessageReader buffers the output and cuts whole frames from its front.
 * parseAnswer then checks each message's shape and turns it into an Answer, rejecting a malformed
 * message as a whole.
 */
#include "CheckerProtocol.h"

namespace CheckerProtocol {

namespace {

// The fields are kind, file, line, column, end line, end column and message, in the order
// diagnosticFrom reads them.
constexpr int FieldsPerDiagnostic = 7;

std::optional<DiagnosticKind> kindNamed(const QByteArray &name)
{
    if (name == "error")
        return DiagnosticKind::Error;
    if (name == "warning")
        return DiagnosticKind::Warning;
    if (name == "note")
        return DiagnosticKind::Note;
    return std::nullopt;
}

// Accepts only non-negative decimal numbers: an empty or non-numeric field fails toInt, and a
// leading sign is refused even though toInt would take it.
std::optional<int> number(const QByteArray &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok || value < 0 || digits.startsWith('+'))
        return std::nullopt;
    return value;
}

std::optional<Diagnostic> diagnosticFrom(const QList<QByteArray> &fields)
{
    const std::optional<DiagnosticKind> kind = kindNamed(fields.at(0));
    const std::optional<int> line = number(fields.at(2));
    const std::optional<int> column = number(fields.at(3));
    const std::optional<int> endLine = number(fields.at(4));
    const std::optional<int> endColumn = number(fields.at(5));
    if (!kind || !line || !column || !endLine || !endColumn)
        return std::nullopt;
    return Diagnostic{QString::fromUtf8(fields.at(1)), *line, *column, *endLine, *endColumn, *kind,
                      QString::fromUtf8(fields.at(6))};
}

} // namespace

// Lengths are counted in bytes, so strings with line feeds or any bytes pass unchanged: {"ab", ""}
// becomes "ZC 2\n2\nab0\n".
QByteArray encode(const QList<QByteArray> &strings)
{
    QByteArray out = "ZC " + QByteArray::number(strings.size()) + '\n';
    for (const QByteArray &string : strings)
        out += QByteArray::number(string.size()) + '\n' + string;
    return out;
}

QByteArray encodeCheck(const QString &id, const CheckRequest &request)
{
    // The id, file and text pairs come first. Each source path, class path entry and option then
    // follows as its own pair, in that order, and an empty list adds nothing.
    QList<QByteArray> strings{"check", id.toUtf8(),          "file", request.file.toUtf8(),
                              "text",  request.text.toUtf8()};
    const auto add = [&strings](const char *key, const QStringList &values) {
        for (const QString &value : values)
            strings << key << value.toUtf8();
    };
    add("sourcepath", request.sourcePath);
    add("classpath", request.classPath);
    add("option", request.options);
    return encode(strings);
}

// Reads a line of digits starting at `at`, and moves `at` past its line feed only on success. A
// missing line feed means the line is incomplete, unless more than maxDigits bytes already wait
// without one, which can never become valid. An empty, too long or non-digit line breaks the
// reader.
std::optional<qint64> MessageReader::numberLine(qsizetype &at, int maxDigits)
{
    const qsizetype end = m_buffer.indexOf('\n', at);
    if (end < 0) {
        if (m_buffer.size() - at > maxDigits)
            m_broken = true;
        return std::nullopt;
    }
    const QByteArray digits = m_buffer.mid(at, end - at);
    bool ok = digits.size() <= maxDigits && !digits.isEmpty();
    for (const char c : digits)
        ok = ok && c >= '0' && c <= '9';
    if (!ok) {
        m_broken = true;
        return std::nullopt;
    }
    at = end + 1;
    return digits.toLongLong();
}

// Parses from the start of the buffer each time and removes bytes only once a whole message is
// there, so a partial message is read again from the start when more output arrives.
std::optional<QList<QByteArray>> MessageReader::next()
{
    if (m_broken || m_buffer.isEmpty())
        return std::nullopt;
    // The prefix test compares only as many bytes as have arrived: "Z" or "ZC" alone waits for
    // more, while any other first byte breaks the reader at once.
    if (!m_buffer.startsWith(QByteArrayView("ZC ").first(qMin<qsizetype>(3, m_buffer.size())))) {
        m_broken = true;
        return std::nullopt;
    }
    if (m_buffer.size() < 3)
        return std::nullopt;
    qsizetype at = 3;
    const std::optional<qint64> count = numberLine(at, 9);
    if (!count)
        return std::nullopt;
    QList<std::pair<qsizetype, qsizetype>> spans;
    // A count of 0 gives an empty message, which parseAnswer rejects.
    for (qint64 i = 0; i < *count; ++i) {
        const std::optional<qint64> length = numberLine(at, 12);
        if (!length)
            return std::nullopt;
        // The message's whole extent, header included, is capped at MaxMessage before its bytes
        // are awaited, so a huge declared length breaks the reader instead of letting the buffer
        // grow.
        if (at + *length > MaxMessage) {
            m_broken = true;
            return std::nullopt;
        }
        if (m_buffer.size() < at + *length)
            return std::nullopt;
        spans.append({at, qsizetype(*length)});
        at += *length;
    }
    QList<QByteArray> strings;
    strings.reserve(spans.size());
    for (const auto &[start, length] : spans)
        strings.append(m_buffer.mid(start, length));
    m_buffer.remove(0, at);
    return strings;
}

// Each kind has a fixed number of strings: ready with "1" as its second string and then a version,
// unavailable with a reason, failed with an id and a reason, and diagnostics with an id followed
// by whole groups of seven fields. With 2 + 7 strings a diagnostics message gives one diagnostic,
// while 2 + 8 is rejected, as is one bad diagnostic.
std::optional<Answer> parseAnswer(const QList<QByteArray> &message)
{
    if (message.isEmpty())
        return std::nullopt;
    const QByteArray &kind = message.first();
    Answer answer;
    if (kind == "ready" && message.size() == 3 && message.at(1) == "1") {
        answer.kind = Answer::Kind::Ready;
        answer.text = QString::fromUtf8(message.at(2));
    } else if (kind == "unavailable" && message.size() == 2) {
        answer.kind = Answer::Kind::Unavailable;
        answer.text = QString::fromUtf8(message.at(1));
    } else if (kind == "failed" && message.size() == 3) {
        answer.kind = Answer::Kind::Failed;
        answer.id = QString::fromUtf8(message.at(1));
        answer.text = QString::fromUtf8(message.at(2));
    } else if (kind == "diagnostics" && message.size() >= 2 &&
               (message.size() - 2) % FieldsPerDiagnostic == 0) {
        answer.kind = Answer::Kind::Diagnostics;
        answer.id = QString::fromUtf8(message.at(1));
        for (qsizetype i = 2; i < message.size(); i += FieldsPerDiagnostic) {
            const std::optional<Diagnostic> diagnostic =
                diagnosticFrom(message.mid(i, FieldsPerDiagnostic));
            if (!diagnostic)
                return std::nullopt;
            answer.diagnostics.append(*diagnostic);
        }
    } else {
        return std::nullopt;
    }
    return answer;
}

} // namespace CheckerProtocol
