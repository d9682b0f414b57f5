#pragma once

#include "SearchState.h"

#include <QString>
#include <QStringView>

// The find engine: one Find Next as a pure function over a text, the editor's selection and
// the search record. The active-document wrapper (FindInActiveDocument) reads the editor,
// calls it, and applies the result.

// The characters that end a word for Find Whole Word Only: space ' " + - * / = ! < > . , ; :
// ( ) [ ] { } \ tab CR LF.
extern const QStringView WordDelimiters;

// Upper case, one character at a time, so the result is exactly as long as the input and
// every offset stays where it was ("ß" stays "ß" instead of becoming "SS").
QString UpperCasePerCharacter(QStringView text);
void UpperCasePerCharacterInto(QStringView text, char16_t *out);

// A document's text as a search reads it (CR-LF line breaks), with its per-character
// upper-case copy for searches that ignore case.
class SearchableText
{
public:
    virtual ~SearchableText() = default;
    virtual QStringView text() const = 0;
    virtual QStringView upperText() const = 0;
};

// A text held by value; its upper-case copy is made on first use.
class TextSnapshot : public SearchableText
{
public:
    explicit TextSnapshot(QString text = QString());
    QStringView text() const override { return m_text; }
    QStringView upperText() const override;

private:
    QString m_text;
    mutable QString m_upper;
    mutable bool m_hasUpper = false;
};

struct FindResult {
    SearchState state; // the record after the search
    bool found = false;
    int matchStart = 0; // the occurrence to select when found
    int matchLength = 0;
    QString message; // the not-found message otherwise
};

// The not-found message, with the search text as the user entered it.
QString NotFoundMessage(const QString &searchText);

// True when the occurrence of `length` characters at `position` stands between word
// delimiters; the start and the end of the text count as delimiters.
bool IsWholeWordAt(QStringView text, qsizetype position, qsizetype length);

// One Find Next with the editor's selection at `selStart` (the caret), `selLength` long.
// On failure the selection stays as it was and the new cycle begins with the next search.
FindResult FindInText(const SearchState &state, const SearchableText &text, int selStart,
                      int selLength);
