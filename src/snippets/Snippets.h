#pragma once

#include <QList>
#include <QString>

struct Layout;

// Every ready-made fragment of the Java and Servlet menus.
enum class SnippetId {
    JavaFor,
    JavaPrintln,
    JavaBorder,
    JavaAction,
    JavaFocus,
    JavaHyperlink,
    JavaItem,
    JavaKey,
    JavaList,
    JavaMouse,
    JavaMotion,
    JavaText,
    JavaWindow,
    JavaCenter,
    JavaIcon,
    JavaLAF,
    JavaThread,
    JavaPause,
    JavaSwitch,
    JavaTextBlock,
    JavaRecord,
    ServletPrintln,
    ServletGet,
    ServletSet,
    ServletEncode,
    ServletCookieSet,
    ServletCookieRead,
    ServletFileRead,
    ServletFileWrite,
    ServletFileAppend,
    ServletDatabaseRegistered,
    ServletDatabaseUnregistered,
    ServletDatabaseFormat,
};

// One line of a snippet: its absolute level from the left margin and its literal text. A
// brace line is a header whose "{" the layout places (end of the line or a line of its own);
// the line after it must stand one level deeper.
struct SnippetLine {
    int level = 0;
    QString text;
    bool brace = false;
};

// Where the caret or the selection goes, reckoned from the inserted text: `column` counts from
// the start of line `line`'s literal text (after its indentation); a negative line stands for
// the end of the whole inserted text.
struct SnippetCaret {
    int line = -1;
    int column = 0;
    int length = 0;
};

struct Snippet {
    bool leadingBreak = false;  // ends the caret's line first
    bool trailingBreak = false; // the text after the caret continues on a line of its own
    QList<SnippetLine> lines;
    SnippetCaret caret;
};

// Built text and the selection to set afterwards, as offsets into `text` (CR-LF counts two).
struct SnippetText {
    QString text;
    int selStart = 0;
    int selLength = 0;
};

// The definition of a snippet. `selection` is the text selected in the editor; only the
// snippets that wrap it use it.
Snippet snippetDefinition(SnippetId id, const QString &selection = QString());
// Lays a definition out: line breaks, indentation per level, braces by the layout.
SnippetText buildSnippet(const Snippet &snippet, const Layout &layout);
// Both in one step: the text a menu item inserts and its caret.
SnippetText snippetFor(SnippetId id, const Layout &layout, const QString &selection = QString());
// Whether the snippet's first line takes the selected text (the others replace it).
bool snippetWrapsSelection(SnippetId id);
