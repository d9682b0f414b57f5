/*
 * Turns javac's command-line output into Diagnostics. parseJavacOutput walks the lines once.
 * javacMessageHead recognises the first line of a message with a place, and javacCaretColumn looks
 * two lines further for the caret. unplacedMessage catches kind-prefixed lines without a place,
 * and indented lines after either kind of message are joined to it. Each regular expression is a
 * function static, so it is compiled once.
 */
#include "JavacOutput.h"

#include "java/TokenEnd.h"

#include <QDir>
#include <QRegularExpression>

namespace {

const QRegularExpression &caretLine()
{
    static const QRegularExpression caret(QStringLiteral(R"(^\s*\^\s*$)"));
    return caret;
}

// Both "note" and "Note" give Note: the placed form uses the lowercase word and the unplaced form
// the capitalised one. Any other word gives no kind.
std::optional<DiagnosticKind> kindNamed(QStringView name)
{
    if (name == u"error")
        return DiagnosticKind::Error;
    if (name == u"warning")
        return DiagnosticKind::Warning;
    if (name == u"note" || name == u"Note")
        return DiagnosticKind::Note;
    return std::nullopt;
}

// A message without a place: "error: invalid flag: -x", "Note: Some input files use ...".
std::optional<Diagnostic> unplacedMessage(const QString &line)
{
    static const QRegularExpression unplaced(QStringLiteral(R"(^(error|warning|Note): (.*)$)"));
    const QRegularExpressionMatch match = unplaced.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    Diagnostic diagnostic;
    // The pattern admits only words that kindNamed knows, so the optional always holds a kind
    // here.
    diagnostic.kind = *kindNamed(match.capturedView(1));
    diagnostic.message = match.captured(2);
    return diagnostic;
}

bool isDetail(const QString &line)
{
    return line.startsWith(u' ') || line.startsWith(u'\t');
}

} // namespace

std::optional<JavacMessageHead> javacMessageHead(const QString &line)
{
    // The path may hold anything, colons included: it is what comes before the last
    // ".java:<line>: " that is followed by the message's kind.
    static const QRegularExpression head(
        QStringLiteral(R"(^(.*\.java):(\d+): (error|warning|note): (.*)$)"));
    const QRegularExpressionMatch match = head.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    JavacMessageHead found{match.captured(1), match.captured(2).toInt(),
                           *kindNamed(match.capturedView(3)), match.captured(4)};
    // A "\d+" match cannot carry a sign, so 0 is the only bad value left; toInt also yields 0 for
    // a number too long for an int.
    if (found.line <= 0)
        return std::nullopt;
    return found;
}

int javacCaretColumn(const QStringList &lines, qsizetype index)
{
    // The caret sits two lines below the head, after the source line. lines[index + 2] must exist
    // and must hold a single "^" among blanks.
    if (index < 0 || index + 2 >= lines.size() ||
        !caretLine().match(lines.at(index + 2)).hasMatch())
        return 0;
    // Example: "        ^" has its caret at index 8, so the column is 9.
    return int(lines.at(index + 2).indexOf(u'^')) + 1;
}

Diagnostics parseJavacOutput(const QString &output, const QString &folder)
{
    // Chopping the CR from each line makes CR-LF output give the same messages and texts as LF
    // output.
    QStringList lines = output.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    const QDir base(folder);
    Diagnostics found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        std::optional<Diagnostic> diagnostic;
        if (const std::optional<JavacMessageHead> head = javacMessageHead(lines.at(i))) {
            diagnostic = Diagnostic{};
            // A relative path is resolved against the folder javac ran in, and cleanPath folds "."
            // and ".." parts.
            diagnostic->file = QDir::cleanPath(base.absoluteFilePath(head->file));
            diagnostic->line = diagnostic->endLine = head->line;
            diagnostic->kind = head->kind;
            diagnostic->message = head->text;
            // The span runs from the caret's column to the end of the token there on the source
            // line. Both shown lines are skipped so that the indented source line is not read as
            // detail.
            if (const int column = javacCaretColumn(lines, i)) {
                diagnostic->column = column;
                diagnostic->endColumn = javaTokenEnd(lines.at(i + 1), column);
                i += 2;
            }
        } else {
            diagnostic = unplacedMessage(lines.at(i));
        }
        // Lines that are neither a head nor an unplaced message, such as "1 error", are dropped.
        if (!diagnostic)
            continue;
        // Each following indented line is appended after an LF, e.g. "cannot find symbol\n
        // symbol:   variable totl".
        while (i + 1 < lines.size() && isDetail(lines.at(i + 1)))
            diagnostic->message += u'\n' + lines.at(++i);
        found.append(*diagnostic);
    }
    return found;
}
