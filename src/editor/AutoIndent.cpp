#include "AutoIndent.h"

namespace AutoIndent {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView leadingBlanks(QStringView line)
{
    qsizetype end = 0;
    while (end < line.size() && isBlank(line[end]))
        ++end;
    return line.first(end);
}

bool isComment(JavaLexer::Kind kind)
{
    return kind == JavaLexer::Kind::LineComment || kind == JavaLexer::Kind::BlockComment ||
           kind == JavaLexer::Kind::Javadoc;
}

// Whether the last character of `line` outside comments, blanks aside, is an opening brace
// of the code (not one in a literal).
bool endsWithOpeningBrace(QStringView line, JavaLexer::State state)
{
    const JavaLexer::Line lexed = JavaLexer::lexLine(line, state);
    if (lexed.endState != JavaLexer::State::Normal)
        return false;
    int column = int(line.size()) - 1;
    auto span = lexed.spans.rbegin();
    while (column >= 0) {
        while (span != lexed.spans.rend() && span->start > column)
            ++span;
        const bool inSpan = span != lexed.spans.rend() && column < span->start + span->length;
        if (inSpan && !isComment(span->kind))
            return false;
        if (inSpan)
            column = span->start - 1;
        else if (isBlank(line[column]))
            --column;
        else
            return line[column] == u'{';
    }
    return false;
}

} // namespace

QString afterEnter(QStringView lineBeforeCaret, JavaLexer::State state, const QString &unit)
{
    QString indentation = leadingBlanks(lineBeforeCaret).toString();
    if (endsWithOpeningBrace(lineBeforeCaret, state))
        indentation += unit;
    return indentation;
}

std::optional<QString> beforeClosingBrace(QStringView lineBeforeCaret, JavaLexer::State state,
                                          const QString &unit, int tabColumns)
{
    const QStringView blanks = leadingBlanks(lineBeforeCaret);
    if (blanks.size() != lineBeforeCaret.size() || blanks.isEmpty() ||
        state != JavaLexer::State::Normal)
        return std::nullopt;
    if (blanks.endsWith(unit))
        return blanks.chopped(unit.size()).toString();
    if (blanks.endsWith(u'\t'))
        return blanks.chopped(1).toString();
    // Spaces short of a unit, or spaces where the unit is a tab: back by the unit's width.
    const qsizetype width = unit == u"\t" ? tabColumns : unit.size();
    qsizetype keep = blanks.size();
    while (keep > 0 && blanks.size() - keep < width && blanks[keep - 1] == u' ')
        --keep;
    return blanks.first(keep).toString();
}

} // namespace AutoIndent
