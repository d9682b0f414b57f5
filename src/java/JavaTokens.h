#pragma once

#include <QList>
#include <QStringView>

// The words and symbols of Java code from which comments and literals were blanked out
// (javaCodeOnly), read one at a time so that a long source never needs a list of all of them.
// Numbers are kept whole, so that their letters ("0x1F", "2L") are never taken for names;
// every other character that is not a blank is a symbol of its own (">>" is two closing angle
// brackets, "..." three dots).

struct JavaToken {
    bool isIdentifier = false; // else a number, one character of punctuation, or the end
    QStringView text;          // empty at the end of the code
};

class JavaTokenStream
{
public:
    // `code` must outlive the stream and the tokens' texts.
    explicit JavaTokenStream(QStringView code)
        : m_code(code)
    {}

    // The token `ahead` places further on without consuming it; past the end, an empty one.
    const JavaToken &peek(qsizetype ahead = 0);
    JavaToken next();
    bool atEnd() { return peek().text.isEmpty(); }

private:
    JavaToken scan();

    QStringView m_code;
    qsizetype m_offset = 0;
    QList<JavaToken> m_ahead;
};
