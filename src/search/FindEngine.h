#pragma once

#include "SearchState.h"

#include <QString>
#include <QStringView>

// The find engine: one Find Next as a pure function over a text, the editor's selection and
// the search record. The active-document wrapper (findInActiveDocument) hands it the editor's
// text, and applies the result.

// The characters that end a word for Find Whole Word Only: space ' " + - * / = ! < > . , ; :
// ( ) [ ] { } \ tab CR LF.
extern const QStringView WordDelimiters;

// Upper case, one character at a time, so the result is exactly as long as the input and
// every offset stays where it was ("ß" stays "ß" instead of becoming "SS").
QString upperCasePerCharacter(QStringView text);
// The unit at `index` of upperCasePerCharacter(text), without converting the rest.
char16_t upperCaseUnitAt(QStringView text, qsizetype index);

// What a search looks for, and how it compares.
struct SearchPattern {
    QString text; // as the user entered it
    bool matchCase = false;
    bool wholeWord = false; // only occurrences between word delimiters
};

// A document's text as a search reads it: CR-LF line breaks, offsets counted in that form.
// Ignoring case, the per-character upper case of the text and of the pattern are compared.
class SearchableText
{
public:
    virtual ~SearchableText() = default;
    virtual qsizetype size() const = 0;
    // The characters of [offset, offset + count), which lies within the text.
    virtual QString text(qsizetype offset, qsizetype count) const = 0;
    // The first occurrence of the pattern that starts in [from, before); -1 when there is none.
    virtual qsizetype find(const SearchPattern &pattern, qsizetype from,
                           qsizetype before) const = 0;
};

// A text held by value; its upper-case copy is made on first use.
class TextSnapshot : public SearchableText
{
public:
    explicit TextSnapshot(QString text = QString());
    qsizetype size() const override { return m_text.size(); }
    QString text(qsizetype offset, qsizetype count) const override;
    qsizetype find(const SearchPattern &pattern, qsizetype from, qsizetype before) const override;

private:
    QStringView upperText() const;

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
QString notFoundMessage(const QString &searchText);

// True when the occurrence of `length` characters at `position` stands between word
// delimiters; the start and the end of the text count as delimiters.
bool isWholeWordAt(QStringView text, qsizetype position, qsizetype length);

// One Find Next with the editor's selection at `selStart` (the caret), `selLength` long.
// On failure the selection stays as it was and the new cycle begins with the next search.
FindResult findInText(const SearchState &state, const SearchableText &text, int selStart,
                      int selLength);
