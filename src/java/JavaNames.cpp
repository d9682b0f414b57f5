/*
 * Classifies characters and strings as parts of Java names by Unicode category, working on whole
 * code points so letters outside the basic plane count. isJavaIdentifier combines codePointAt with
 * the start and part tests and rejects reserved words. isJavaName splits a name on "." and applies
 * that test to each part, and isJavaNameCharacter is the test for a single typed character.
 */
#include "JavaNames.h"

#include <QChar>

#include <algorithm>
#include <array>

std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype at)
{
    const QChar high = text[at];
    // A high surrogate counts as a pair only when a low one follows; otherwise it is returned
    // alone, and its surrogate category passes neither identifier test.
    if (high.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(high, text[at + 1]), 2};
    return {high.unicode(), 1};
}

bool isJavaIdentifierStart(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_Letter:
    case QChar::Punctuation_Connector:
    case QChar::Symbol_Currency:
        return true;
    default:
        return false;
    }
}

bool isJavaIdentifierPart(char32_t c)
{
    switch (QChar::category(c)) {
    // The default branch falls back to the start test, so every start character is also a part
    // character.
    case QChar::Number_DecimalDigit:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
        return true;
    default:
        return isJavaIdentifierStart(c);
    }
}

bool isJavaKeyword(QStringView word)
{
    // Sorted, for the binary search.
    static constexpr std::array<QStringView, 54> keywords{
        u"_",         u"abstract",   u"assert",       u"boolean",    u"break",    u"byte",
        u"case",      u"catch",      u"char",         u"class",      u"const",    u"continue",
        u"default",   u"do",         u"double",       u"else",       u"enum",     u"extends",
        u"false",     u"final",      u"finally",      u"float",      u"for",      u"goto",
        u"if",        u"implements", u"import",       u"instanceof", u"int",      u"interface",
        u"long",      u"native",     u"new",          u"null",       u"package",  u"private",
        u"protected", u"public",     u"return",       u"short",      u"static",   u"strictfp",
        u"super",     u"switch",     u"synchronized", u"this",       u"throw",    u"throws",
        u"transient", u"true",       u"try",          u"void",       u"volatile", u"while"};
    // QStringView compares by UTF-16 code units, where "_" (0x5F) sorts before every lowercase
    // letter, which is why it heads the table.
    return std::binary_search(keywords.begin(), keywords.end(), word);
}

bool isJavaIdentifier(QStringView text)
{
    if (text.isEmpty() || isJavaKeyword(text))
        return false;
    for (qsizetype at = 0; at < text.size();) {
        const auto [c, units] = codePointAt(text, at);
        // Only the code point at offset 0 must be a start character: "2x" fails, "x2" passes.
        if (at == 0 ? !isJavaIdentifierStart(c) : !isJavaIdentifierPart(c))
            return false;
        at += units;
    }
    return true;
}

bool isJavaName(QStringView text, JavaNameKind kind)
{
    if (kind == JavaNameKind::Simple)
        return isJavaIdentifier(text);
    if (text.isEmpty())
        return false;
    // tokenize keeps empty parts by default, so "a..b", ".a" and "a." each yield an empty part
    // that isJavaIdentifier refuses.
    for (const QStringView part : text.tokenize(u'.')) {
        if (!isJavaIdentifier(part))
            return false;
    }
    return true;
}

bool isJavaNameCharacter(char32_t c, JavaNameKind kind)
{
    // A dot is accepted only for qualified names; whether it stands in a valid place is left to
    // isJavaName.
    if (c == U'.')
        return kind == JavaNameKind::Qualified;
    return isJavaIdentifierPart(c);
}
