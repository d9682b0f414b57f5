#pragma once

#include "Diagnostic.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The conversation with our checker program (src/checker/ZephlynChecker.java, where it is
// described in full). Each message is a list of strings, framed so that no text can break it:
// "ZC", a blank, the number of strings and a line feed; then each string as its length in
// bytes, a line feed and its bytes in UTF-8.
namespace CheckerProtocol {

// What to check: a document's text under its file's path, with the folders and jars the
// compiler looks in and the user's javac options.
struct CheckRequest {
    QString file; // absolute; its name must suit the public class, as javac requires
    QString text;
    QStringList sourcePath; // the package root
    QStringList classPath;
    QStringList options;
    bool operator==(const CheckRequest &) const = default;
};

QByteArray encode(const QList<QByteArray> &strings);
QByteArray encodeCheck(const QString &id, const CheckRequest &request);

// Cuts the checker's output into messages, however it arrives in pieces. Anything that breaks
// the framing, or a message larger than MaxMessage, makes the reader broken for good: after
// that nothing it reads can be trusted.
class MessageReader
{
public:
    static constexpr qsizetype MaxMessage = qsizetype(256) << 20;

    void append(const QByteArray &bytes) { m_buffer += bytes; }
    // The next whole message; nullopt when none is complete yet or the reader is broken.
    std::optional<QList<QByteArray>> next();
    bool isBroken() const { return m_broken; }

private:
    std::optional<qint64> numberLine(qsizetype &at, int maxDigits);

    QByteArray m_buffer;
    bool m_broken = false;
};

struct Answer {
    enum class Kind { Ready, Unavailable, Diagnostics, Failed };
    Kind kind = Kind::Failed;
    QString id;   // of the request answered (Diagnostics, Failed)
    QString text; // the Java version (Ready), or why (Unavailable, Failed)
    Diagnostics diagnostics;
};

// The answer a message holds; nullopt when it holds none (garbage).
std::optional<Answer> parseAnswer(const QList<QByteArray> &message);

} // namespace CheckerProtocol
