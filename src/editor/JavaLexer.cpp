#include "JavaLexer.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace JavaLexer {

namespace {

using namespace std::string_view_literals;

// Sorted, for a binary search.
constexpr std::array reservedWords = {
    u"abstract"sv,  u"assert"sv,     u"boolean"sv,   u"break"sv,        u"byte"sv,
    u"case"sv,      u"catch"sv,      u"char"sv,      u"class"sv,        u"const"sv,
    u"continue"sv,  u"default"sv,    u"do"sv,        u"double"sv,       u"else"sv,
    u"enum"sv,      u"extends"sv,    u"false"sv,     u"final"sv,        u"finally"sv,
    u"float"sv,     u"for"sv,        u"goto"sv,      u"if"sv,           u"implements"sv,
    u"import"sv,    u"instanceof"sv, u"int"sv,       u"interface"sv,    u"long"sv,
    u"native"sv,    u"new"sv,        u"null"sv,      u"package"sv,      u"private"sv,
    u"protected"sv, u"public"sv,     u"return"sv,    u"short"sv,        u"static"sv,
    u"strictfp"sv,  u"super"sv,      u"switch"sv,    u"synchronized"sv, u"this"sv,
    u"throw"sv,     u"throws"sv,     u"transient"sv, u"true"sv,         u"try"sv,
    u"void"sv,      u"volatile"sv,   u"while"sv,
};

static_assert(std::is_sorted(reservedWords.begin(), reservedWords.end()));

// Words that are keywords only in some places and may name variables elsewhere.
constexpr std::array contextualWords = {
    u"permits"sv, u"record"sv, u"sealed"sv, u"var"sv, u"yield"sv,
};

static_assert(std::is_sorted(contextualWords.begin(), contextualWords.end()));

bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'$' || c.isSurrogate() ||
           c.category() == QChar::Symbol_Currency || c.category() == QChar::Punctuation_Connector;
}

bool isIdentifierPart(QChar c)
{
    return isIdentifierStart(c) || c.isNumber() || c.isMark();
}

bool isDigitOrUnderscore(QChar c, int base)
{
    if (c == u'_')
        return true;
    const char16_t u = c.unicode();
    switch (base) {
    case 2:
        return u == u'0' || u == u'1';
    case 16:
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    default:
        return u >= u'0' && u <= u'9';
    }
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\f';
}

bool contains(auto &words, QStringView word)
{
    const std::u16string_view key(word.utf16(), size_t(word.size()));
    return std::binary_search(words.begin(), words.end(), key);
}

class Scanner
{
public:
    Scanner(QStringView text, State state)
        : m_text(text)
    {
        m_line.endState = state;
    }

    Line run()
    {
        switch (m_line.endState) {
        case State::BlockComment:
        case State::Javadoc:
            comment(0, m_line.endState);
            break;
        case State::TextBlock:
            textBlock(0);
            break;
        case State::Normal:
            break;
        }
        while (m_pos < size() && m_line.endState == State::Normal)
            token();
        return std::move(m_line);
    }

private:
    int size() const { return int(m_text.size()); }
    QChar at(int i) const { return i < size() ? m_text[i] : QChar(); }
    bool startsWith(QStringView text) const { return m_text.mid(m_pos).startsWith(text); }

    void add(int start, Kind kind)
    {
        if (m_pos > start)
            m_line.spans.push_back(Span{start, m_pos - start, kind});
    }

    void token()
    {
        const int start = m_pos;
        const QChar c = at(m_pos);
        if (c == u'/' && at(m_pos + 1) == u'/') {
            m_pos = size();
            add(start, Kind::LineComment);
        } else if (c == u'/' && at(m_pos + 1) == u'*') {
            // "/**/" is an empty ordinary comment, not the start of a Javadoc one.
            const bool javadoc = at(m_pos + 2) == u'*' && at(m_pos + 3) != u'/';
            m_pos += javadoc ? 3 : 2;
            comment(start, javadoc ? State::Javadoc : State::BlockComment);
        } else if (startsWith(u"\"\"\"")) {
            m_pos += 3;
            textBlock(start);
        } else if (c == u'"' || c == u'\'') {
            quoted(c);
            add(start, c == u'"' ? Kind::String : Kind::Character);
        } else if (c.isDigit() || (c == u'.' && at(m_pos + 1).isDigit())) {
            number();
            add(start, Kind::Number);
        } else if (c == u'@' && isIdentifierStart(at(m_pos + 1))) {
            annotation();
        } else if (isIdentifierStart(c)) {
            word();
        } else {
            ++m_pos;
        }
    }

    // From m_pos (just after the opening, or the line's start) to "*/" or the line's end.
    void comment(int start, State inside)
    {
        const qsizetype close = m_text.indexOf(u"*/", m_pos);
        m_pos = close < 0 ? size() : int(close) + 2;
        m_line.endState = close < 0 ? inside : State::Normal;
        add(start, inside == State::Javadoc ? Kind::Javadoc : Kind::BlockComment);
    }

    // From m_pos to the closing triple quote, past escapes, or to the line's end.
    void textBlock(int start)
    {
        m_line.endState = State::TextBlock;
        while (m_pos < size()) {
            if (at(m_pos) == u'\\') {
                m_pos += 2;
            } else if (startsWith(u"\"\"\"")) {
                m_pos += 3;
                m_line.endState = State::Normal;
                break;
            } else {
                ++m_pos;
            }
        }
        m_pos = std::min(m_pos, size());
        add(start, Kind::TextBlock);
    }

    // A string or character literal: to its closing quote past escapes, or the line's end.
    void quoted(QChar quote)
    {
        ++m_pos;
        while (m_pos < size()) {
            const QChar c = at(m_pos);
            if (c == u'\\') {
                m_pos += 2;
            } else {
                ++m_pos;
                if (c == quote)
                    return;
            }
        }
        m_pos = std::min(m_pos, size());
    }

    void digits(int base)
    {
        while (isDigitOrUnderscore(at(m_pos), base))
            ++m_pos;
    }

    void exponent(QChar lower)
    {
        if (at(m_pos).toLower() != lower)
            return;
        ++m_pos;
        if (at(m_pos) == u'+' || at(m_pos) == u'-')
            ++m_pos;
        digits(10);
    }

    // Integer and floating-point literals in every base; octal reads as decimal digits.
    // Letters and digits glued to a literal belong to it, so that a malformed literal such
    // as 0x or 12abc is one span rather than a number and a word.
    void number()
    {
        const QChar prefix = at(m_pos + 1).toLower();
        if (at(m_pos) == u'0' && (prefix == u'x' || prefix == u'b')) {
            m_pos += 2;
            const int base = prefix == u'x' ? 16 : 2;
            digits(base);
            if (base == 16 && at(m_pos) == u'.') {
                ++m_pos;
                digits(16);
            }
            if (base == 16)
                exponent(u'p');
        } else {
            digits(10);
            if (at(m_pos) == u'.' && at(m_pos + 1) != u'.') {
                ++m_pos;
                digits(10);
            }
            exponent(u'e');
        }
        while (isIdentifierPart(at(m_pos)))
            ++m_pos;
    }

    void identifier()
    {
        while (isIdentifierPart(at(m_pos)))
            ++m_pos;
    }

    // "@" and a possibly qualified name; "@interface" declares an annotation type.
    void annotation()
    {
        const int start = m_pos;
        ++m_pos;
        identifier();
        if (m_text.mid(start + 1, m_pos - start - 1) == u"interface") {
            add(start, Kind::Keyword);
            return;
        }
        while (at(m_pos) == u'.' && isIdentifierStart(at(m_pos + 1))) {
            ++m_pos;
            identifier();
        }
        add(start, Kind::Annotation);
    }

    void word()
    {
        const int start = m_pos;
        identifier();
        const QStringView name = m_text.mid(start, m_pos - start);
        if (name == u"non" && startsWith(u"-sealed") && !isIdentifierPart(at(m_pos + 7))) {
            m_pos += 7;
            if (followedByName())
                add(start, Kind::Keyword);
            else
                m_pos = start + 3;
            return;
        }
        if (contains(reservedWords, name) ||
            (contains(contextualWords, name) && actsAsKeyword(name)))
            add(start, Kind::Keyword);
    }

    int nextNonBlank() const
    {
        int i = m_pos;
        while (isBlank(at(i)))
            ++i;
        return i;
    }

    bool followedByName() const { return isIdentifierStart(at(nextNonBlank())); }

    // A contextual word is a keyword where a name follows it (var x, record Point, sealed
    // interface, permits B); "yield" also before a literal or an operand in brackets, but not
    // where it is a name itself (yield = 1, yield.run(), f(yield)).
    bool actsAsKeyword(QStringView name) const
    {
        if (followedByName())
            return true;
        if (name != u"yield")
            return false;
        const int next = nextNonBlank();
        const QChar c = at(next);
        if (c.isDigit() || c == u'"' || c == u'\'' || c == u'!' || c == u'~')
            return true;
        // "yield (x);" and "yield -x;" but not "yield(" glued, a call in older code, nor an
        // operator that uses yield as an operand.
        return next > m_pos && (c == u'(' || ((c == u'-' || c == u'+') && at(next + 1) != u'=' &&
                                              !isBlank(at(next + 1))));
    }

    QStringView m_text;
    int m_pos = 0;
    Line m_line;
};

} // namespace

Line lexLine(QStringView line, State state)
{
    return Scanner(line, state).run();
}

QStringList keywords()
{
    QStringList words;
    for (const auto &list : {std::span<const std::u16string_view>(reservedWords),
                             std::span<const std::u16string_view>(contextualWords)}) {
        for (const std::u16string_view word : list)
            words.append(
                QString(reinterpret_cast<const QChar *>(word.data()), qsizetype(word.size())));
    }
    words.sort();
    return words;
}

} // namespace JavaLexer
