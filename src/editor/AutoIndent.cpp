/*
 * Works out the blanks and comment leaders that start a new line or precede a typed closing brace
 * in Java text, from the part of the line before the caret and the lexer's state at that line's
 * start. afterEnter and closingAfterEnter lex that text with JavaLexer::lexLine and read the
 * result: its end state and last span decide whether the new line continues a comment, and the
 * last character outside comments decides whether one unit is added. commentClosedAfter works on
 * the whole TextStore instead, searching the raw text line by line. beforeClosingBrace only checks
 * that the caret follows nothing but indentation outside any comment or text block.
 */
#include "AutoIndent.h"

#include "IndentStyle.h"
#include "TextStore.h"

namespace AutoIndent {

namespace {

// Only comment spans are stepped over when looking for a trailing brace; a string, character or
// text block span at the end means the line ends in a literal.
bool isComment(JavaLexer::Kind kind)
{
    return kind == JavaLexer::Kind::LineComment || kind == JavaLexer::Kind::BlockComment ||
           kind == JavaLexer::Kind::Javadoc;
}

// The two states that a line can end in while still inside a comment that goes on to the next
// line.
bool isInComment(JavaLexer::State state)
{
    return state == JavaLexer::State::BlockComment || state == JavaLexer::State::Javadoc;
}

// Whether the last character of `line` outside comments, blanks aside, is an opening brace
// of the code (not one in a literal).
bool endsWithOpeningBrace(QStringView line, const JavaLexer::Line &lexed)
{
    // A line that ends inside a comment, literal or text block cannot end with a brace of the
    // code.
    if (lexed.endState != JavaLexer::State::Normal)
        return false;
    // Walks back from the last character, with a reverse iterator over spans that are taken to be
    // in start order.
    int column = int(line.size()) - 1;
    auto span = lexed.spans.rbegin();
    while (column >= 0) {
        // Skips spans that start after `column`, so `span` is the last one starting at or before
        // it.
        while (span != lexed.spans.rend() && span->start > column)
            ++span;
        const bool inSpan = span != lexed.spans.rend() && column < span->start + span->length;
        // A literal at the end, as in `s = "{"`, means the last thing on the line is not a brace.
        if (inSpan && !isComment(span->kind))
            return false;
        // A comment is jumped over whole: for "if (x) { // go", the column moves to just before
        // "//", the blank is skipped and "{" is found.
        if (inSpan)
            column = span->start - 1;
        else if (line[column] == u' ' || line[column] == u'\t')
            --column;
        else
            return line[column] == u'{';
    }
    return false;
}

// Where the comment open at the end of `line` starts, when it starts on this line; -1 when
// it was opened on an earlier one.
int openerColumn(QStringView line, JavaLexer::State state, const JavaLexer::Line &lexed)
{
    // Only a line that ends inside a block or Javadoc comment can have an opener, and that comment
    // must show up as a span.
    if (!isInComment(lexed.endState) || lexed.spans.empty())
        return -1;
    const JavaLexer::Span &last = lexed.spans.back();
    if (last.start + last.length != line.size() || (isInComment(state) && last.start == 0))
        return -1;
    return last.start;
}

// Blanks as wide as the first `column` characters of `line`: its tabs, and a space for
// anything else.
QString blanksUnder(QStringView line, int column)
{
    QString blanks;
    blanks.reserve(column);
    for (const QChar c : line.first(column))
        blanks += c == u'\t' ? u'\t' : u' ';
    return blanks;
}

} // namespace

QString afterEnter(QStringView lineBeforeCaret, JavaLexer::State state, const QString &unit)
{
    const QStringView blanks = IndentStyle::leadingBlanks(lineBeforeCaret);
    const QStringView rest = lineBeforeCaret.sliced(blanks.size());
    // The lexer's end state and spans for the text before the caret decide every case below.
    const JavaLexer::Line lexed = JavaLexer::lexLine(lineBeforeCaret, state);
    if (isInComment(lexed.endState)) {
        const int opener = openerColumn(lineBeforeCaret, state, lexed);
        if (opener >= 0)
            return blanksUnder(lineBeforeCaret, opener) + QStringLiteral(" * ");
        // A middle line of a comment such as "   * text" is continued with the same blanks and "*
        // ".
        if (rest.startsWith(u'*'))
            return blanks.toString() + QStringLiteral("* ");
        return blanks.toString();
    }
    // The " */" that ends a comment stands one space right of its "/*".
    if (isInComment(state) && rest.trimmed() == u"*/" && blanks.endsWith(u' '))
        return blanks.chopped(1).toString();
    QString indentation = blanks.toString();
    // Any line ending outside a comment gets its own blanks, and one unit more after "{".
    if (endsWithOpeningBrace(lineBeforeCaret, lexed))
        indentation += unit;
    return indentation;
}

QString closingAfterEnter(QStringView lineBeforeCaret, QStringView lineAfterCaret,
                          JavaLexer::State state)
{
    const JavaLexer::Line lexed = JavaLexer::lexLine(lineBeforeCaret, state);
    const int opener = openerColumn(lineBeforeCaret, state, lexed);
    if (lexed.endState != JavaLexer::State::Javadoc || opener < 0 ||
        lineBeforeCaret.sliced(opener).trimmed() != u"/**" || !lineAfterCaret.trimmed().isEmpty())
        return {};
    return blanksUnder(lineBeforeCaret, opener) + QStringLiteral(" */");
}

bool commentClosedAfter(const TextStore &text, int position)
{
    // Scans plain text from `position` to the end of the store, not the lexed spans.
    for (int line = text.lineOfPosition(position); line < text.lineCount(); ++line) {
        const int end = text.lineEnd(line);
        const QStringView rest = text.view(position, end - position);
        const qsizetype close = rest.indexOf(u"*/");
        const qsizetype open = rest.indexOf(u"/*");
        if (close >= 0 && (open < 0 || close < open))
            return true;
        if (open >= 0)
            return false;
        // Steps one character past the line's end to reach the next line.
        position = end + 1;
    }
    return false;
}

std::optional<QString> beforeClosingBrace(QStringView lineBeforeCaret, JavaLexer::State state,
                                          const QString &unit, int tabColumns)
{
    const QStringView blanks = IndentStyle::leadingBlanks(lineBeforeCaret);
    // Only when everything before the caret is indentation, there is some, and the line starts in
    // Normal state.
    if (blanks.size() != lineBeforeCaret.size() || blanks.isEmpty() ||
        state != JavaLexer::State::Normal)
        return std::nullopt;
    // The view that oneLevelLess returns is copied into a QString for the caller.
    return IndentStyle::oneLevelLess(blanks, unit, tabColumns).toString();
}

} // namespace AutoIndent
