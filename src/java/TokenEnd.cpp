/*
 * Finds where the Java token at a 1-based column ends. javaTokenEnd looks at the character there
 * and picks one scanner: number, name, text-block opening or line comment, quoted literal, block
 * comment, a "." or "@" with its name, or else an operator. Each helper takes the 0-based index of
 * the token's start and returns the index just past it. javaTokenEnd then adds one to turn that
 * index back into a column.
 */
#include "TokenEnd.h"

#include "JavaNames.h"

#include <array>

namespace {

bool isNameStartAt(QStringView line, qsizetype at)
{
    return isJavaIdentifierStart(codePointAt(line, at).first);
}

qsizetype nameEnd(QStringView line, qsizetype at)
{
    while (at < line.size()) {
        const auto [c, units] = codePointAt(line, at);
        if (!isJavaIdentifierPart(c))
            break;
        at += units;
    }
    return at;
}

// Digits, letters (suffixes, hexadecimal digits, exponents), "_" and ".", and the sign of an
// exponent: e/E in a decimal number, p/P in a hexadecimal one.
qsizetype numberEnd(QStringView line, qsizetype at)
{
    // Decided once at the token's start: "0x1p-3" takes the "-" after "p" and "1e-3" the one after
    // "e", while "0x1e-3" stops at the "-", because "e" is a hexadecimal digit there.
    const bool hex = line.mid(at).startsWith(u"0x", Qt::CaseInsensitive);
    while (at < line.size()) {
        const QChar c = line[at];
        if (c.isLetterOrNumber() || c == u'_' || c == u'.') {
            ++at;
        } else if ((c == u'+' || c == u'-') && at > 0) {
            const QChar before = line[at - 1].toLower();
            if (before != (hex ? u'p' : u'e'))
                break;
            ++at;
        } else {
            break;
        }
    }
    return at;
}

// A string or character literal from its opening quote: to the closing one, escapes skipped.
qsizetype quotedEnd(QStringView line, qsizetype at)
{
    const QChar quote = line[at];
    for (++at; at < line.size(); ++at) {
        // A backslash steps over the unit after it, so in "a\"b" the escaped quote does not close
        // the literal.
        if (line[at] == u'\\')
            ++at;
        else if (line[at] == quote)
            return at + 1;
    }
    // No closing quote on this line, so the literal runs to the end of the line.
    return line.size();
}

qsizetype operatorEnd(QStringView line, qsizetype at)
{
    // Each longer operator comes before the shorter ones that share its start: ">>>=" is tried
    // before ">>=" and ">>>", so "x >>>= 1" takes four units and not three.
    static constexpr std::array<const char16_t *, 24> operators = {
        u">>>=", u"<<=", u">>=", u">>>", u"...", u"->", u"::", u"++", u"--", u"&&", u"||", u"==",
        u"!=",   u"<=",  u">=",  u"+=",  u"-=",  u"*=", u"/=", u"&=", u"|=", u"^=", u"%=", u"<<"};
    const QStringView rest = line.mid(at);
    for (const char16_t *op : operators) {
        if (rest.startsWith(QStringView(op)))
            return at + QStringView(op).size();
    }
    // ">>" is tested only after every longer form starting with ">>" has failed.
    if (rest.startsWith(u">>"))
        return at + 2;
    // Any other character is a one-unit separator or operator. A surrogate pair is taken whole, so
    // the end never falls between its halves.
    return at + (line[at].isHighSurrogate() && at + 1 < line.size() ? 2 : 1);
}

} // namespace

int javaTokenEnd(QStringView line, int column)
{
    // Columns count from 1 and indexes from 0, so column 5 is index 4.
    const qsizetype at = qsizetype(column) - 1;
    if (at < 0 || at >= line.size() || line[at].isSpace())
        return column;
    const QChar c = line[at];
    const QChar next = at + 1 < line.size() ? line[at + 1] : QChar();
    qsizetype end = 0;
    // ".5" is a number. A "." before anything other than a digit goes to the member-access branch
    // below.
    if (c.isDigit() || (c == u'.' && next.isDigit())) {
        end = numberEnd(line, at);
    } else if (isNameStartAt(line, at)) {
        end = nameEnd(line, at);
    } else if (line.mid(at).startsWith(u"\"\"\"") || line.mid(at).startsWith(u"//")) {
        end = line.size(); // a text block's opening, a line comment
    } else if (c == u'"' || c == u'\'') {
        end = quotedEnd(line, at);
    } else if (line.mid(at).startsWith(u"/*")) {
        const qsizetype close = line.indexOf(u"*/", at + 2);
        end = close < 0 ? line.size() : close + 2;
    } else if ((c == u'.' || c == u'@') && !line.mid(at).startsWith(u"...")) {
        qsizetype name = at + 1;
        while (c == u'.' && name < line.size() && line[name].isSpace())
            ++name;
        end = name < line.size() && isNameStartAt(line, name) ? nameEnd(line, name) : at + 1;
    } else {
        end = operatorEnd(line, at);
    }
    // Back to a column: an end at index 7 gives column 8.
    return int(end) + 1;
}
