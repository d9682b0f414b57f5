/*
 * Drives the editor widget through a small subclass, View, that turns a line and column into a
 * viewport point, presses key sequences written as in menus, and sends raw key and mouse events.
 * Each test slot builds a fresh View over a string, acts on it with keys, the mouse, the
 * clipboard, input method events or drops, and then checks the text, the anchor and position, the
 * emitted signals, the scroll bar ranges or the grabbed pixels. Data-driven slots pair a _data
 * function, which fills QTest columns, with a body that fetches them in the same order. Pixel
 * checks rely on the same 4-pixel left and 2-pixel top offsets that pointOf uses, and on a
 * PaintSpy event filter that collects the regions repainted.
 */
#include "ShownEditorView.h"
#include "editor/JavaColouring.h"
#include "editor/LineLayoutCache.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

namespace {

// View re-declares two EditorView members as public through using declarations so tests can call
// them, and it inherits ShownEditorView's constructors, so View(text) opens on that text.
class View : public ShownEditorView
{
public:
    using ShownEditorView::ShownEditorView;

    using EditorView::createStandardContextMenu;
    using EditorView::inputMethodQuery;

    // A point a quarter into the character at `column` of `line`: on that character, and
    // nearest to the boundary before it.
    QPoint pointOf(int line, int column) const
    {
        // Every column is taken to be one space advance wide. With an advance of 8 and no
        // horizontal scroll, column 2 gives x = 4 + 2.25 * 8 = 22, which is inside that character
        // and left of its middle.
        const QFontMetricsF metrics(font());
        const qreal x = 4 + (column + 0.25) * metrics.horizontalAdvance(QLatin1Char(' ')) -
                        horizontalScrollBar()->value();
        const int y = 2 + (line - verticalScrollBar()->value()) * metrics.lineSpacing() +
                      metrics.lineSpacing() / 2;
        // x is truncated toward zero. The quarter-column offset keeps the point on the intended
        // character after truncation.
        return QPoint(int(x), y);
    }

    // Key sequences as written in menus: "Ctrl+Left", "Shift+End".
    void press(const QStringList &keys)
    {
        for (const QString &key : keys) {
            // QKeySequence parses portable text such as "Ctrl+Shift+Z", and [0] takes only the
            // first chord, so each string must name a single key combination.
            const QKeyCombination combination = QKeySequence(key)[0];
            // The key goes to the view itself, not to its viewport.
            QTest::keyClick(this, combination.key(), combination.keyboardModifiers());
        }
    }

    void sendText(const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key code is Key_unknown, so the view can only act on the event's text and modifiers.
        // This is how rows with AltGr, the keypad or control characters reach it without a
        // matching key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, modifiers, text);
        QApplication::sendEvent(this, &press);
    }

    // button is the button that changed and buttons is the state after the event. A drag move
    // passes NoButton with LeftButton held.
    void sendMouse(QEvent::Type type, QPoint point, Qt::MouseButton button,
                   Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The global position is mapped from the viewport, so the local and global coordinates of
        // the event agree.
        QMouseEvent event(type, point, viewport()->mapToGlobal(point), button, buttons, modifiers);
        // Mouse events go to the viewport, the widget that the pointOf coordinates are relative
        // to.
        QApplication::sendEvent(viewport(), &event);
    }
};

// The regions the viewport is asked to paint, as they come.
class PaintSpy : public QObject
{
public:
    // The spy filters the given widget from the moment it is constructed. Tests create it after
    // the view's first paints have settled, so earlier paints are not counted.
    explicit PaintSpy(QWidget *widget) { widget->installEventFilter(this); }
    // Union of every region painted since the spy was made or since a test last assigned {} to it.
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The regions of separate paint events are united, so boundingRect covers all of them.
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the widget still paint. The spy only watches.
        return false;
    }
};

QString emoji()
{
    // In "a" + emoji() + "b", the pair takes positions 1 and 2, so "b" is at 3 and the length is
    // 4. Tests use this to check that carets and edits step over both halves.
    return QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
}

// A Java file of many short lines, more than the view shows: line 2 opens a block that
// line 5 closes.
QString colouredLines()
{
    QStringList lines{u"class A {"_qs, u"    int a = 1;"_qs, u"if (a) {"_qs,
                      u"    a++;"_qs,  u"    a--;"_qs,       u"}"_qs};
    for (int line = 6; line < 40; ++line)
        lines << QStringLiteral("String s%1 = \"%1\";").arg(line);
    // The lines are joined without a trailing break, so the text has exactly as many lines as were
    // listed.
    return lines.join(u'\n');
}

QString numberedLines(int count)
{
    QStringList lines;
    for (int line = 0; line < count; ++line)
        lines << QStringLiteral("line %1").arg(line);
    return lines.join(u'\n');
}

} // namespace

// Qt Test runs each private slot as a test, except init, which it calls before every one of them.
class tst_EditorView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clearing the clipboard first keeps earlier tests from deciding whether Paste is enabled or
    // what the clipboard holds after a copy with nothing selected.
    void init() { QGuiApplication::clipboard()->clear(); }

    void editingKeys_data();
    void editingKeys();
    void typedTextAndModifiers_data();
    void typedTextAndModifiers();
    void navigation_data();
    void navigation();
    void pageDownMovesCaretAndView();
    void setSelectionClampsAndKeepsPairs();
    void undoRedo();
    void undoAfterPasteAndDisabledUndo();
    void changeSignals_data();
    void changeSignals();
    void readOnlyRefusesEditsButSelectsAndCopies();
    void mouseSelection();
    void tabStops_data();
    void tabStops();
    void keysOnTheViewport();
    void primarySelection();
    void clipboardRoundTrip();
    void contextMenuStates_data();
    void contextMenuStates();
    void largeDocumentScrollsToCaret();
    void horizontalScrollFollowsCaret();
    void inputMethod();
    void paintsSelectionAndLineBreaks();
    void selectionKeepsItsColourInAnInactiveWindow();
    void longLineDrawsAsOneLayout();
    void invisibleCharactersShowAsMarks_data();
    void invisibleCharactersShowAsMarks();
    void everyPasteConvertsLineBreaks_data();
    void everyPasteConvertsLineBreaks();
    void selectAllKeySetsPrimarySelection();
    void insertTogglesOverwrite();
    void lineNumbersInAGutter();
    void typingRepaintsItsLineOnly();
    void colouredEditsRepaintTheirLinesOnly_data();
    void colouredEditsRepaintTheirLinesOnly();
    void aPartOfTheViewPaintsAsTheWholeDoes();
    void whitespaceShowsAsFaintMarks();
    void droppedText_data();
    void droppedText();
    void textDroppedFromElsewhere();
};

// anchor and position give the selection before the keys are pressed, and caret is where both are
// expected to be afterwards, since every row ends with nothing selected.
void tst_EditorView::editingKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");

    const QString e = emoji();
    const QString accented = QStringLiteral("e\u0301x"); // e + combining acute, then x
    QTest::newRow("return") << "abc" << 1 << 1 << QStringList{"Return"} << "a\nbc" << 2;
    QTest::newRow("enter") << "abc" << 3 << 3 << QStringList{"Enter"} << "abc\n" << 4;
    QTest::newRow("tab") << "abc" << 1 << 1 << QStringList{"Tab"} << "a\tbc" << 2;
    QTest::newRow("backspace") << "abc" << 2 << 2 << QStringList{"Backspace"} << "ac" << 1;
    QTest::newRow("backspace at start")
        << "abc" << 0 << 0 << QStringList{"Backspace"} << "abc" << 0;
    QTest::newRow("backspace joins lines")
        << "ab\ncd" << 3 << 3 << QStringList{"Backspace"} << "abcd" << 2;
    // The caret at 3 sits after the two-unit pair. Backspace removes both units, leaving "ab" with
    // the caret at 1.
    QTest::newRow("backspace surrogate pair")
        << "a" + e + "b" << 3 << 3 << QStringList{"Backspace"} << "ab" << 1;
    // With the caret at 2, after the combining accent, Backspace removes only the accent and keeps
    // the "e". Delete at 0, in the row further down, removes the whole grapheme instead.
    QTest::newRow("backspace takes the accent alone")
        << accented << 2 << 2 << QStringList{"Backspace"} << "ex" << 1;
    QTest::newRow("delete") << "abc" << 0 << 0 << QStringList{"Delete"} << "bc" << 0;
    QTest::newRow("delete at end") << "abc" << 3 << 3 << QStringList{"Delete"} << "abc" << 3;
    QTest::newRow("delete joins lines")
        << "ab\ncd" << 2 << 2 << QStringList{"Delete"} << "abcd" << 2;
    QTest::newRow("delete surrogate pair")
        << "a" + e + "b" << 1 << 1 << QStringList{"Delete"} << "ab" << 1;
    QTest::newRow("delete whole grapheme")
        << accented << 0 << 0 << QStringList{"Delete"} << "x" << 0;
    // Anchor 11 and position 5 select " world" backwards. Backspace removes it and leaves the
    // caret at the selection's start, 5.
    QTest::newRow("backspace selection")
        << "hello world" << 11 << 5 << QStringList{"Backspace"} << "hello" << 5;
    QTest::newRow("delete selection")
        << "hello world" << 0 << 6 << QStringList{"Delete"} << "world" << 0;
    // The selection 5 to 6 is the space. Return replaces it with a line break and leaves the caret
    // at 6, the start of "world".
    QTest::newRow("return replaces selection")
        << "hello world" << 5 << 6 << QStringList{"Return"} << "hello\nworld" << 6;
    // From 7, Ctrl+Backspace deletes back to the start of "bar" at 4 and keeps the space before
    // it.
    QTest::newRow("ctrl+backspace")
        << "foo bar" << 7 << 7 << QStringList{"Ctrl+Backspace"} << "foo " << 4;
    // At 4, the start of "bar", there is no word to delete on this line, so only the line break
    // goes and the caret ends at 3.
    QTest::newRow("ctrl+backspace at line start")
        << "foo\nbar" << 4 << 4 << QStringList{"Ctrl+Backspace"} << "foobar" << 3;
    QTest::newRow("ctrl+delete") << "foo bar" << 0 << 0 << QStringList{"Ctrl+Delete"} << "bar" << 0;
    QTest::newRow("escape inserts nothing") << "abc" << 1 << 1 << QStringList{"Esc"} << "abc" << 1;
}

// The selection is set before the keys, so rows with a selection check that the key acts on the
// whole selection.
void tst_EditorView::editingKeys()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QStringList, keys);
    QFETCH(QString, expected);
    QFETCH(int, caret);

    View view(text);
    view.setSelection(anchor, position);
    view.press(keys);
    QCOMPARE(view.plainText(), expected);
    QCOMPARE(view.position(), caret);
    QCOMPARE(view.anchor(), caret);
}

// Modifiers are stored as an int column and converted back to Qt::KeyboardModifiers in the test.
void tst_EditorView::typedTextAndModifiers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letter") << "x" << int(Qt::NoModifier) << "axbc";
    QTest::newRow("shifted") << "X" << int(Qt::ShiftModifier) << "aXbc";
    QTest::newRow("keypad") << "7" << int(Qt::KeypadModifier) << "a7bc";
    QTest::newRow("altgr group switch") << "@" << int(Qt::GroupSwitchModifier) << "a@bc";
    // Ctrl together with Alt and printable text inserts the text, unlike Ctrl alone or Alt alone
    // in the rows below.
    QTest::newRow("altgr as ctrl+alt")
        << "{" << int(Qt::ControlModifier | Qt::AltModifier) << "a{bc";
    QTest::newRow("surrogate pair") << emoji() << int(Qt::NoModifier) << "a" + emoji() + "bc";
    QTest::newRow("non-ascii") << QStringLiteral("\u00e9") << int(Qt::NoModifier)
                               << QStringLiteral("a\u00e9bc");
    // With Alt alone, or with Ctrl alone, the text "x" is left out of the document.
    QTest::newRow("alt is a mnemonic") << "x" << int(Qt::AltModifier) << "abc";
    QTest::newRow("ctrl is a shortcut") << "x" << int(Qt::ControlModifier) << "abc";
    // A control character that arrives as event text inserts nothing.
    QTest::newRow("control character") << "\x01" << int(Qt::NoModifier) << "abc";
}

void tst_EditorView::typedTextAndModifiers()
{
    QFETCH(QString, typed);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);

    View view(QStringLiteral("abc"));
    view.moveCaret(1);
    view.sendText(typed, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(view.plainText(), expected);
    // expected.size() - 3 is the number of units inserted. For the emoji row that is 2, so the
    // caret ends at 3. For a refused row it is 0, so the caret stays at 1.
    QCOMPARE(view.position(), 1 + int(expected.size()) - 3);
}

void tst_EditorView::navigation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("expectedAnchor");
    QTest::addColumn<int>("expectedPosition");

    // The text is 16 units long, and its second line "ab" ends at 9.
    const QString lines = QStringLiteral("abcdef\nab\nabcdef"); // lines start at 0, 7, 10
    const QString e = emoji();
    QTest::newRow("right") << lines << 0 << 0 << QStringList{"Right"} << 1 << 1;
    QTest::newRow("left at start") << lines << 0 << 0 << QStringList{"Left"} << 0 << 0;
    // Right at the end of the first line (6) steps over the line break to 7, the start of the next
    // line.
    QTest::newRow("right at line end") << lines << 6 << 6 << QStringList{"Right"} << 7 << 7;
    QTest::newRow("left at line start") << lines << 7 << 7 << QStringList{"Left"} << 6 << 6;
    QTest::newRow("right over pair") << "a" + e + "b" << 1 << 1 << QStringList{"Right"} << 3 << 3;
    QTest::newRow("left over pair") << "a" + e + "b" << 3 << 3 << QStringList{"Left"} << 1 << 1;
    QTest::newRow("right over grapheme")
        << QStringLiteral("e\u0301x") << 0 << 0 << QStringList{"Right"} << 2 << 2;
    // Right and Left on a selection 1 to 4 collapse it to its right or left end without moving any
    // further.
    QTest::newRow("right collapses selection") << lines << 1 << 4 << QStringList{"Right"} << 4 << 4;
    QTest::newRow("left collapses selection") << lines << 1 << 4 << QStringList{"Left"} << 1 << 1;
    QTest::newRow("shift+right") << lines << 1 << 1 << QStringList{"Shift+Right"} << 1 << 2;
    // Shift keeps the anchor at 3 while the position walks left to 1.
    QTest::newRow("shift+left twice")
        << lines << 3 << 3 << QStringList{"Shift+Left", "Shift+Left"} << 3 << 1;
    QTest::newRow("ctrl+right") << "foo bar baz" << 0 << 0 << QStringList{"Ctrl+Right"} << 4 << 4;
    // From 11, Ctrl+Left stops at 8, the start of "baz".
    QTest::newRow("ctrl+left") << "foo bar baz" << 11 << 11 << QStringList{"Ctrl+Left"} << 8 << 8;
    // At the end of "foo" (3), Ctrl+Right crosses the line break and stops at 4, the start of the
    // next line.
    QTest::newRow("ctrl+right at line end")
        << "foo\nbar" << 3 << 3 << QStringList{"Ctrl+Right"} << 4 << 4;
    QTest::newRow("ctrl+shift+left")
        << "foo bar" << 7 << 7 << QStringList{"Ctrl+Shift+Left"} << 7 << 4;
    QTest::newRow("down keeps column across short line")
        << lines << 4 << 4 << QStringList{"Down", "Down"} << 14 << 14;
    QTest::newRow("down to short line") << lines << 4 << 4 << QStringList{"Down"} << 9 << 9;
    QTest::newRow("up keeps column") << lines << 14 << 14 << QStringList{"Up", "Up"} << 4 << 4;
    // Left moves from 9 to 8, column 1, and that becomes the new wanted column, so the next Down
    // lands at 10 + 1 = 11.
    QTest::newRow("column forgotten after left")
        << lines << 4 << 4 << QStringList{"Down", "Left", "Down"} << 11 << 11;
    // Up on the first line goes to 0, and Down on the last line goes to the end, 16.
    QTest::newRow("up on first line") << lines << 3 << 3 << QStringList{"Up"} << 0 << 0;
    QTest::newRow("down on last line") << lines << 12 << 12 << QStringList{"Down"} << 16 << 16;
    QTest::newRow("shift+down") << lines << 2 << 2 << QStringList{"Shift+Down"} << 2 << 9;
    QTest::newRow("home") << lines << 9 << 9 << QStringList{"Home"} << 7 << 7;
    const QString indented = QStringLiteral("\t  int a;"); // "int" starts at 3
    // Home goes to the first character after the indentation. Pressed there, it goes to the line's
    // start, and from the start or from inside the indentation it goes back to 3.
    QTest::newRow("home to the first character after the indentation")
        << indented << 7 << 7 << QStringList{"Home"} << 3 << 3;
    QTest::newRow("home again to the line's start")
        << indented << 7 << 7 << QStringList{"Home", "Home"} << 0 << 0;
    QTest::newRow("home from the line's start")
        << indented << 0 << 0 << QStringList{"Home"} << 3 << 3;
    QTest::newRow("home within the indentation")
        << indented << 1 << 1 << QStringList{"Home"} << 3 << 3;
    QTest::newRow("shift+home twice")
        << indented << 7 << 7 << QStringList{"Shift+Home", "Shift+Home"} << 7 << 0;
    // The line "   " spans 2 to 5 and holds nothing but indentation, so Home goes to 5, where the
    // indentation ends, even though that is the line's end.
    QTest::newRow("home on a blank line")
        << u"a\n   "_qs << 3 << 3 << QStringList{"Home"} << 5 << 5;
    QTest::newRow("end") << lines << 7 << 7 << QStringList{"End"} << 9 << 9;
    QTest::newRow("shift+end") << lines << 11 << 11 << QStringList{"Shift+End"} << 11 << 16;
    QTest::newRow("shift+home") << lines << 3 << 3 << QStringList{"Shift+Home"} << 3 << 0;
    QTest::newRow("ctrl+home") << lines << 12 << 12 << QStringList{"Ctrl+Home"} << 0 << 0;
    QTest::newRow("ctrl+end") << lines << 1 << 1 << QStringList{"Ctrl+End"} << 16 << 16;
    QTest::newRow("ctrl+shift+end") << lines << 8 << 8 << QStringList{"Ctrl+Shift+End"} << 8 << 16;
    QTest::newRow("select all") << lines << 8 << 8 << QStringList{"Ctrl+A"} << 0 << 16;
    // Right moves to the right on screen, which on a right-to-left line is backwards.
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD");
    // The four characters take positions 0 to 3. On this right-to-left line, each Right lowers the
    // position by one, 2 to 1 to 0, and Left raises it.
    QTest::newRow("right on a right-to-left line")
        << hebrew << 2 << 2 << QStringList{"Right", "Right"} << 0 << 0;
    QTest::newRow("left on a right-to-left line")
        << hebrew << 1 << 1 << QStringList{"Left"} << 2 << 2;
    QTest::newRow("shift+right on a right-to-left line")
        << hebrew << 3 << 3 << QStringList{"Shift+Right"} << 3 << 2;
}

// Only the anchor, the position and the unchanged text are checked, because moving the caret must
// never edit.
void tst_EditorView::navigation()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QStringList, keys);
    QFETCH(int, expectedAnchor);
    QFETCH(int, expectedPosition);

    View view(text);
    view.setSelection(anchor, position);
    view.press(keys);
    QCOMPARE(view.anchor(), expectedAnchor);
    QCOMPARE(view.position(), expectedPosition);
    QCOMPARE(view.plainText(), text);
}

void tst_EditorView::pageDownMovesCaretAndView()
{
    View view(numberedLines(200));
    // pageStep counts lines, since it is compared with line numbers below.
    const int page = view.verticalScrollBar()->pageStep();
    // A page larger than one line keeps a page move apart from a line move.
    QVERIFY(page > 1);
    view.moveCaret(view.store().lineStart(3) + 2);
    view.press({"PgDown"});
    QCOMPARE(view.store().lineOfPosition(view.position()), 3 + page);
    QCOMPARE(view.position() - view.store().lineStart(3 + page), 2);
    // The view scrolls by the same page, so its top line becomes page.
    QCOMPARE(view.verticalScrollBar()->value(), page);
    view.press({"Shift+PgUp"});
    QCOMPARE(view.position(), view.store().lineStart(3) + 2);
    QCOMPARE(view.anchor(), view.store().lineStart(3 + page) + 2);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
}

void tst_EditorView::setSelectionClampsAndKeepsPairs()
{
    View view("a" + emoji() + "b");
    // Out-of-range ends are clamped, -5 to 0 and 100 to the length 4.
    view.setSelection(-5, 100);
    QCOMPARE(view.anchor(), 0);
    QCOMPARE(view.position(), 4);
    // Position 2 falls between the halves of the pair, so the caret is moved to 3, after the pair,
    // and nothing is selected.
    view.moveCaret(2); // between the halves
    QCOMPARE(view.position(), 3);
    QCOMPARE(view.selectedText(), QString());
    // An anchor of 2 is likewise moved to 3, so the selection back to 0 covers "a" and the whole
    // pair.
    view.setSelection(2, 0);
    QCOMPARE(view.selectedText(), "a" + emoji());
}

void tst_EditorView::undoRedo()
{
    View view(QStringLiteral("start"));
    // The spy records every change in whether an undo step exists.
    QSignalSpy available(&view, &EditorView::undoAvailable);
    view.moveCaret(5);
    QTest::keyClicks(&view, QStringLiteral(" one"));
    // Four typed keys give one signal carrying true.
    QCOMPARE(available.count(), 1);
    QCOMPARE(available.first().first().toBool(), true);

    // A caret move ends the typing step.
    view.press({"Left", "Right"});
    QTest::keyClicks(&view, QStringLiteral(" two"));
    // After "start one" plus " two", the two Backspaces leave "start one t".
    view.press({"Backspace", "Backspace"});
    QCOMPARE(view.plainText(), QStringLiteral("start one t"));

    // The two Backspaces make one step, so one undo brings back "two" with the caret at 13, the
    // end of the restored text.
    view.undo(); // the two Backspaces
    QCOMPARE(view.plainText(), QStringLiteral("start one two"));
    QCOMPARE(view.position(), 13);
    QVERIFY(!view.hasSelection());
    view.press({"Ctrl+Z"}); // " two"
    QCOMPARE(view.plainText(), QStringLiteral("start one"));
    QCOMPARE(view.position(), 9);
    // The third undo removes " one", leaving nothing to undo, so the last signal carries false.
    view.undo();
    QCOMPARE(view.plainText(), QStringLiteral("start"));
    QVERIFY(!view.isUndoAvailable());
    QCOMPARE(available.last().first().toBool(), false);

    view.redo();
    QCOMPARE(view.plainText(), QStringLiteral("start one"));
    QCOMPARE(view.position(), 9);
    // Ctrl+Y and Ctrl+Shift+Z both redo.
    view.press({"Ctrl+Y"});
    QCOMPARE(view.plainText(), QStringLiteral("start one two"));
    view.undo();
    view.press({"Ctrl+Shift+Z"});
    QCOMPARE(view.plainText(), QStringLiteral("start one two"));

    // Typing after an undo drops what could be redone.
    view.undo();
    QTest::keyClicks(&view, QStringLiteral("!"));
    QVERIFY(!view.isRedoAvailable());
    view.redo();
    QCOMPARE(view.plainText(), QStringLiteral("start one!"));

    // A click also ends the step.
    QTest::keyClicks(&view, QStringLiteral("ab"));
    // Column 20 is past the end of "start one!ab" (12 units), so the caret stays at 12. The click
    // alone ends the typing step, and the undo takes away only "cd".
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.pointOf(0, 20));
    QTest::keyClicks(&view, QStringLiteral("cd"));
    view.undo();
    QCOMPARE(view.plainText(), QStringLiteral("start one!ab"));
}

void tst_EditorView::undoAfterPasteAndDisabledUndo()
{
    View view(QStringLiteral("abc"));
    view.moveCaret(3);
    // The clipboard text holds a CR-LF pair, which the paste must turn into one line feed.
    QGuiApplication::clipboard()->setText(QStringLiteral("xy\r\nz"));
    QTest::keyClicks(&view, QStringLiteral("d"));
    view.press({"Ctrl+V"});
    QCOMPARE(view.plainText(), QStringLiteral("abcdxy\nz"));
    // "xy\r\nz" goes in as "xy\nz", four units, so the caret moves from 4 to 8.
    QCOMPARE(view.position(), 8);
    // The paste is a step apart from the typed "d", so two undos are needed to return to "abc".
    view.undo();
    QCOMPARE(view.plainText(), QStringLiteral("abcd"));
    view.undo();
    QCOMPARE(view.plainText(), QStringLiteral("abc"));

    // Turning undo off drops the redo steps left by the two undos above.
    view.setUndoEnabled(false);
    QVERIFY(!view.isRedoAvailable());
    QTest::keyClicks(&view, QStringLiteral("x"));
    // Neither the typed "x" at 3 nor the appended "tail" records a step, so undo() leaves
    // "abcxtail".
    view.appendText(u"tail");
    QVERIFY(!view.isUndoAvailable());
    view.undo();
    QCOMPARE(view.plainText(), QStringLiteral("abcxtail"));
}

void tst_EditorView::changeSignals_data()
{
    QTest::addColumn<QString>("action");
    // Each triple is the position of the change, the units removed and the units added, as
    // contentsChange reports them.
    QTest::addColumn<QList<int>>("change"); // position, removed, added
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("caretSignal");

    // Typing "X" at 2 removes nothing and adds 1, so the caret moves to 3.
    QTest::newRow("typed") << "type" << QList<int>{2, 0, 1} << "abXcdef" << 3 << true;
    // The selection 1 to 4 ("bcd") is replaced by "xy": 3 removed, 2 added, and the caret ends at
    // 1 + 2 = 3.
    QTest::newRow("replaced selection") << "replace" << QList<int>{1, 3, 2} << "axyef" << 3 << true;
    // The earlier replacement gave "axyef". Undo removes "xy" (2) at 1 and puts back "bcd" (3),
    // leaving the caret at 4.
    QTest::newRow("undo") << "undo" << QList<int>{1, 2, 3} << "abcdef" << 4 << true;
    QTest::newRow("set text") << "set" << QList<int>{0, 6, 5} << "hello" << 0 << true;
    // Appending adds 4 units at 6 but leaves the caret at 2, so no cursorPositionChanged is
    // expected.
    QTest::newRow("append") << "append" << QList<int>{6, 0, 4} << "abcdef end" << 2 << false;
    QTest::newRow("cut") << "cut" << QList<int>{1, 3, 0} << "aef" << 1 << true;
}

void tst_EditorView::changeSignals()
{
    QFETCH(QString, action);
    QFETCH(QList<int>, change);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    QFETCH(bool, caretSignal);

    View view(QStringLiteral("abcdef"));
    view.moveCaret(2);
    // For the undo row, the replacement is made before the spies exist, so only the undo's own
    // signals are counted.
    if (action == "undo") {
        view.setSelection(1, 4);
        view.replaceSelection(u"xy");
    } else if (action == "replace" || action == "cut") {
        view.setSelection(1, 4);
    }
    QSignalSpy change1(&view, &EditorView::contentsChange);
    QSignalSpy changed(&view, &EditorView::contentsChanged);
    QSignalSpy moved(&view, &EditorView::cursorPositionChanged);
    QSignalSpy selection(&view, &EditorView::selectionChanged);
    QSignalSpy copyable(&view, &EditorView::copyAvailable);
    // Only the replace and cut rows start with a selection. In the undo row, replaceSelection has
    // already collapsed it.
    const bool hadSelection = view.hasSelection();

    if (action == "type")
        QTest::keyClick(&view, 'X');
    else if (action == "replace")
        view.replaceSelection(u"xy");
    else if (action == "undo")
        view.undo();
    else if (action == "set")
        view.setPlainText(QStringLiteral("hello"));
    else if (action == "append")
        view.appendText(u" end");
    else if (action == "cut")
        view.cut();

    QCOMPARE(view.plainText(), expected);
    // Each action must report exactly one contentsChange and one contentsChanged.
    QCOMPARE(change1.count(), 1);
    QCOMPARE(change1.first().at(0).toInt(), change.at(0));
    QCOMPARE(change1.first().at(1).toInt(), change.at(1));
    QCOMPARE(change1.first().at(2).toInt(), change.at(2));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(view.position(), caret);
    QCOMPARE(moved.count(), caretSignal ? 1 : 0);
    QVERIFY(!view.hasSelection());
    // selectionChanged and copyAvailable fire once when a selection is lost and not at all
    // otherwise, and copyAvailable then carries false.
    QCOMPARE(selection.count(), hadSelection ? 1 : 0);
    QCOMPARE(copyable.count(), hadSelection ? 1 : 0);
    if (hadSelection)
        QCOMPARE(copyable.first().first().toBool(), false);
}

void tst_EditorView::readOnlyRefusesEditsButSelectsAndCopies()
{
    View view(QStringLiteral("abc\ndef"));
    view.setReadOnly(true);
    // Every key and call below except replaceSelection is refused. Shift+End selects "bc", so
    // replaceSelection(u"") removes it, giving the single change counted.
    QSignalSpy changed(&view, &EditorView::contentsChanged);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    view.moveCaret(1);
    QTest::keyClicks(&view, QStringLiteral("xyz"));
    view.press({"Return", "Backspace", "Delete", "Tab", "Ctrl+V", "Ctrl+Backspace"});
    view.press({"Shift+End", "Ctrl+X"});
    view.paste();
    view.cut();
    view.replaceSelection(u""); // the caller's own changes still apply
    QCOMPARE(changed.count(), 1);
    // The text is restored so the copy checks start again from "abc\ndef".
    view.setPlainText(QStringLiteral("abc\ndef"));
    view.moveCaret(1);
    // Shift+End from 1 selects "bc". Copying is still allowed in read-only mode and leaves the
    // text unchanged.
    view.press({"Shift+End", "Ctrl+C"});
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bc"));
    QCOMPARE(view.plainText(), QStringLiteral("abc\ndef"));

    // A read-only box has no caret to type at, but the mouse still selects.
    QVERIFY(!view.inputMethodQuery(Qt::ImEnabled).toBool());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.pointOf(1, 1));
    QCOMPARE(view.position(), 5);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, view.pointOf(1, 3));
    QCOMPARE(view.selectedText(), QStringLiteral("ef"));
    // Ctrl+Insert is a second copy key.
    view.press({"Ctrl+Insert"});
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ef"));
}

void tst_EditorView::mouseSelection()
{
    View view(QStringLiteral("alpha beta_gamma delta\nsecond line\nthird"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.pointOf(1, 3));
    QCOMPARE(view.position(), 23 + 3);
    QVERIFY(!view.hasSelection());

    // A click past a line's end puts the caret at that end; below the text, on the last line.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.pointOf(1, 40));
    QCOMPARE(view.position(), 23 + 11);
    // Row 9 lies below the text, so the click goes to column 2 of the last line: 35 + 2 = 37.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.pointOf(9, 2));
    QCOMPARE(view.position(), 35 + 2);

    // A shift-click keeps the anchor at 37 and moves the position back to 23 + 7 = 30, so a
    // selection can run backwards.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, view.pointOf(1, 7));
    QCOMPARE(view.anchor(), 37);
    QCOMPARE(view.position(), 30);

    // Double click: the word under the pointer, identifiers with underscores whole.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.pointOf(0, 8));
    QCOMPARE(view.selectedText(), QStringLiteral("beta_gamma"));
    // Column 5 is the space between words, and a double-click there selects only that space.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.pointOf(0, 5));
    QCOMPARE(view.selectedText(), QStringLiteral(" "));
    // A press soon after a double click selects the line, its line break included.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.pointOf(0, 5));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.pointOf(0, 5));
    QCOMPARE(view.selectedText(), QStringLiteral("alpha beta_gamma delta\n"));

    // Dragging from line 0 to line 1 selects between the two points (a press inside a
    // selection would drag it instead).
    view.moveCaret(0);
    // Waiting past the double-click interval makes the next press count as a single click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    view.sendMouse(QEvent::MouseButtonPress, view.pointOf(0, 2), Qt::LeftButton, Qt::LeftButton);
    view.sendMouse(QEvent::MouseMove, view.pointOf(0, 9), Qt::NoButton, Qt::LeftButton);
    // The press at 2 and the move to 9 select positions 2 to 9, "pha bet".
    QCOMPARE(view.selectedText(), QStringLiteral("pha bet"));
    view.sendMouse(QEvent::MouseMove, view.pointOf(1, 6), Qt::NoButton, Qt::LeftButton);
    view.sendMouse(QEvent::MouseButtonRelease, view.pointOf(1, 6), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(view.anchor(), 2);
    QCOMPARE(view.position(), 29);
    // Moving without a button does not select.
    view.sendMouse(QEvent::MouseMove, view.pointOf(2, 1), Qt::NoButton, Qt::NoButton);
    QCOMPARE(view.position(), 29);

    // Dragging after a double click extends the selection by whole words, either way.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint word = view.pointOf(0, 8); // in "beta_gamma"
    // Press, release, press and double-click is the order in which a double-click arrives, and it
    // starts a word-wise drag from "beta_gamma".
    view.sendMouse(QEvent::MouseButtonPress, word, Qt::LeftButton, Qt::LeftButton);
    view.sendMouse(QEvent::MouseButtonRelease, word, Qt::LeftButton, Qt::NoButton);
    view.sendMouse(QEvent::MouseButtonPress, word, Qt::LeftButton, Qt::LeftButton);
    view.sendMouse(QEvent::MouseButtonDblClick, word, Qt::LeftButton, Qt::LeftButton);
    // Column 19 lies in "delta" (17 to 22), so the selection grows to that word's end.
    view.sendMouse(QEvent::MouseMove, view.pointOf(0, 19), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(view.selectedText(), QStringLiteral("beta_gamma delta"));
    // Dragging to column 2 in "alpha" moves the anchor to the far end of "beta_gamma" (16) and the
    // position to the start of "alpha" (0).
    view.sendMouse(QEvent::MouseMove, view.pointOf(0, 2), Qt::NoButton, Qt::LeftButton);
    view.sendMouse(QEvent::MouseButtonRelease, view.pointOf(0, 2), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(view.selectedText(), QStringLiteral("alpha beta_gamma"));
    QCOMPARE(view.position(), 0);

    // Dragging below the view scrolls it on, further while the button stays down.
    view.setPlainText(numberedLines(500));
    view.sendMouse(QEvent::MouseButtonPress, view.pointOf(0, 1), Qt::LeftButton, Qt::LeftButton);
    // A point 30 pixels below the viewport's bottom edge.
    const QPoint below(20, view.viewport()->height() + 30);
    view.sendMouse(QEvent::MouseMove, below, Qt::NoButton, Qt::LeftButton);
    // The move alone already scrolls the view.
    const int scrolled = view.verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    // QTRY_VERIFY waits while the held button keeps scrolling, until more than two further lines
    // have gone by.
    QTRY_VERIFY(view.verticalScrollBar()->value() > scrolled + 2);
    view.sendMouse(QEvent::MouseButtonRelease, below, Qt::LeftButton, Qt::NoButton);
    const int stopped = view.verticalScrollBar()->value();
    QCOMPARE(view.anchor(), 1);
    QVERIFY(view.store().lineOfPosition(view.position()) > stopped);
    // After the release the scrolling stops, so the value must not change over this wait.
    QTest::qWait(120);
    QCOMPARE(view.verticalScrollBar()->value(), stopped);
}

void tst_EditorView::tabStops_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("clickedColumn");
    QTest::addColumn<int>("expected");

    // "a\tb\tc": with stops every 4 columns, b is at column 4 and c at 8.
    QTest::newRow("4: on b") << 4 << 4 << 2;
    QTest::newRow("4: on c") << 4 << 8 << 4;
    // Column 2 lies inside the tab, which spans columns 1 to 4. The point at 2.25 columns is
    // closer to the tab's start than to its end at 4, so the caret goes to position 1, before the
    // tab.
    QTest::newRow("4: inside the tab") << 4 << 2 << 1;
    QTest::newRow("8: on b") << 8 << 8 << 2;
    QTest::newRow("8: on c") << 8 << 16 << 4;
    // With stops every 2 columns, the tab after "a" ends at 2 and the next one at 4, where "c"
    // begins, at position 4.
    QTest::newRow("2: on c") << 2 << 4 << 4;
}

void tst_EditorView::tabStops()
{
    QFETCH(int, columns);
    QFETCH(int, clickedColumn);
    QFETCH(int, expected);

    View view(QStringLiteral("a\tb\tc"));
    // The tab width is set before the click, so the hit test uses the new stops.
    view.setTabColumns(columns);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.pointOf(0, clickedColumn));
    QCOMPARE(view.position(), expected);
}

void tst_EditorView::keysOnTheViewport()
{
    // Key events sent to the viewport reach the view as they do from the keyboard.
    View view(QStringLiteral("ab"));
    view.moveCaret(1);
    QTest::keyClicks(view.viewport(), QStringLiteral("xy"));
    // After "xy" is typed the caret is at 3, and Shift+Left selects the "y" between 2 and 3.
    QTest::keyClick(view.viewport(), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(view.plainText(), QStringLiteral("axyb"));
    QCOMPARE(view.selectedText(), QStringLiteral("y"));
}

void tst_EditorView::primarySelection()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Platforms without a primary selection skip the test instead of failing it.
    if (!clipboard->supportsSelection())
        QSKIP("no primary selection on this platform");
    View view(QStringLiteral("alpha beta\ngamma"));
    // Column 7 lies in "beta", which spans 6 to 10. The extra release ends the double-click
    // sequence.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.pointOf(0, 7));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.pointOf(0, 7));
    QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("beta"));
    QTest::mouseClick(view.viewport(), Qt::MiddleButton, {}, view.pointOf(1, 2));
    QCOMPARE(view.plainText(), QStringLiteral("alpha beta\ngabetamma"));
    QCOMPARE(view.position(), 11 + 6);

    // Read-only mode refuses the middle-click paste.
    view.setReadOnly(true);
    QTest::mouseClick(view.viewport(), Qt::MiddleButton, {}, view.pointOf(1, 0));
    QCOMPARE(view.plainText(), QStringLiteral("alpha beta\ngabetamma"));
}

void tst_EditorView::clipboardRoundTrip()
{
    View view(QStringLiteral("one two three"));
    // Positions 4 to 8 hold "two ", with its trailing space.
    view.setSelection(4, 8);
    view.press({"Ctrl+C"});
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("two "));
    view.press({"Ctrl+X"});
    QCOMPARE(view.plainText(), QStringLiteral("one three"));
    QCOMPARE(view.position(), 4);
    // End moves to 9 in "one three", and pasting "two " there leaves the caret at 13.
    view.press({"End", "Ctrl+V"});
    QCOMPARE(view.plainText(), QStringLiteral("one threetwo "));
    QCOMPARE(view.position(), 13);
    view.setSelection(0, 3);
    // Shift+Delete cuts "one" to the clipboard. Shift+Insert then pastes it back at 0, so the text
    // ends as it was before.
    view.press({"Shift+Delete"});
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one"));
    view.press({"Shift+Insert"});
    QCOMPARE(view.plainText(), QStringLiteral("one threetwo "));
    // Nothing selected: copy and cut leave the clipboard alone.
    view.press({"Ctrl+C", "Ctrl+X"});
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one"));
    QCOMPARE(view.plainText(), QStringLiteral("one threetwo "));
}

void tst_EditorView::contextMenuStates_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("enabled");

    // Undo needs an edit. Cut and Delete need a selection in an editable view, Paste needs
    // clipboard text in an editable view, Copy needs a selection, and Select All is always
    // enabled.
    QTest::newRow("fresh") << false << false << false << QString()
                           << QStringList{"actionSelectAll"};
    QTest::newRow("selection and clipboard")
        << false << true << false << "text"
        << QStringList{"actionCut", "actionCopy", "actionPaste", "actionDelete", "actionSelectAll"};
    QTest::newRow("after an edit")
        << false << false << true << QString() << QStringList{"actionUndo", "actionSelectAll"};
    // A read-only view with a selection and clipboard text still enables only Copy and Select All.
    QTest::newRow("read-only") << true << true << false << "text"
                               << QStringList{"actionCopy", "actionSelectAll"};
}

void tst_EditorView::contextMenuStates()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, select);
    QFETCH(bool, edited);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, enabled);

    View view(QStringLiteral("some text"));
    // The edit comes before the selection, so a selection does not also imply an undo step.
    if (edited)
        QTest::keyClicks(&view, QStringLiteral("x"));
    if (select)
        view.setSelection(0, 4);
    view.setReadOnly(readOnly);
    if (!clipboard.isEmpty())
        QGuiApplication::clipboard()->setText(clipboard);

    // The caller owns the returned menu, so the unique_ptr deletes it at the end of the test.
    std::unique_ptr<QMenu> menu(view.createStandardContextMenu());
    QStringList names;
    QStringList actuallyEnabled;
    // Separators are skipped, and the object names are gathered in menu order, so both the order
    // and the set of actions are checked.
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        names << action->objectName();
        if (action->isEnabled())
            actuallyEnabled << action->objectName();
    }
    QCOMPARE(names, (QStringList{"actionUndo", "actionRedo", "actionCut", "actionCopy",
                                 "actionPaste", "actionDelete", "actionSelectAll"}));
    QCOMPARE(actuallyEnabled, enabled);

    // Delete removes the selection 0 to 4 ("some"), leaving " text".
    if (select && !readOnly) {
        menu->findChild<QAction *>("actionDelete")->trigger();
        QCOMPARE(view.plainText(), QStringLiteral(" text"));
    }
}

void tst_EditorView::largeDocumentScrollsToCaret()
{
    const int lines = 100000;
    View view(numberedLines(lines));
    QScrollBar *bar = view.verticalScrollBar();
    const int page = bar->pageStep();
    // The range stops at lines - page, so the last page exactly fills the view. Values count
    // lines.
    QCOMPARE(bar->maximum(), lines - page);
    QCOMPARE(bar->value(), 0);

    // Moving the caret to the last line scrolls to the end of the range.
    view.moveCaret(view.store().length());
    QCOMPARE(bar->value(), lines - page);
    // The caret rectangle is in view coordinates. Moving it by minus the viewport's offset puts it
    // in viewport coordinates, where it must lie inside the visible area.
    QVERIFY(view.viewport()->rect().contains(
        view.inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(-view.viewport()->pos())));

    // Lines added and removed keep the range in step.
    view.press({"Return", "Return"});
    QCOMPARE(bar->maximum(), lines + 2 - page);
    QCOMPARE(bar->value(), lines + 2 - page);
    view.setSelection(view.store().lineStart(10), view.store().lineStart(20));
    view.press({"Delete"});
    QCOMPARE(bar->maximum(), lines - 8 - page);
    QCOMPARE(bar->value(), 10);

    // A single short line needs no scrolling, so the range shrinks to 0.
    view.setPlainText(QStringLiteral("short"));
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(bar->value(), 0);
}

void tst_EditorView::horizontalScrollFollowsCaret()
{
    View view(QString(300, u'x') + "\nshort");
    // Pending updates run before the range is read.
    QCoreApplication::processEvents();
    QScrollBar *bar = view.horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    view.press({"End"});
    QVERIFY(bar->value() > 0);
    const QRect caret = view.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The caret rectangle is in view coordinates, so it is tested against the viewport's geometry
    // within the view.
    QVERIFY(view.viewport()->geometry().contains(caret));
    view.press({"Home"});
    QCOMPARE(bar->value(), 0);

    // Shortening the longest line shrinks the range once the event loop turns.
    view.setSelection(0, 295);
    view.press({"Delete"});
    QTRY_COMPARE(bar->maximum(), 0);
}

void tst_EditorView::inputMethod()
{
    View view(QStringLiteral("ab\ncd"));
    // Position 4 is column 1 of the line "cd", which starts at 3.
    view.moveCaret(4);
    QVERIFY(view.testAttribute(Qt::WA_InputMethodEnabled));
    // The surrounding text is just the caret's line, and the cursor position is counted within it.
    QCOMPARE(view.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("cd"));
    QCOMPARE(view.inputMethodQuery(Qt::ImCursorPosition).toInt(), 1);

    // A composition shows without changing the text, then its commit replaces it.
    QInputMethodEvent compose(QStringLiteral("ni"), {});
    QApplication::sendEvent(&view, &compose);
    QCOMPARE(view.plainText(), QStringLiteral("ab\ncd"));
    // Forces a paint while the preedit is present, which draws the composition.
    view.viewport()->repaint();
    QSignalSpy change(&view, &EditorView::contentsChange);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u4f60"));
    // The commit goes in at 4, replacing the preedit, so the caret ends at 5 and one
    // contentsChange is reported.
    QApplication::sendEvent(&view, &commit);
    QCOMPARE(view.plainText(), QStringLiteral("ab\nc\u4f60d"));
    QCOMPARE(view.position(), 5);
    QCOMPARE(change.count(), 1);

    // A commit that replaces text before the caret (as a correcting keyboard does).
    QInputMethodEvent correct;
    // The commit replaces 2 units starting 2 before the caret at 5, that is "c" and the committed
    // character at 3 and 4, with "X". The caret ends after "X" at 4.
    correct.setCommitString(QStringLiteral("X"), -2, 2);
    QApplication::sendEvent(&view, &correct);
    QCOMPARE(view.plainText(), QStringLiteral("ab\nXd"));
    QCOMPARE(view.position(), 4);

    // The input method places its window at the caret inside the composition.
    const int before = view.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    // The Cursor attribute at 2 places the input method's cursor after two characters of the
    // preedit "abc".
    QInputMethodEvent composing(QStringLiteral("abc"),
                                {{QInputMethodEvent::Cursor, 2, 1, QVariant()}});
    QApplication::sendEvent(&view, &composing);
    const int inside = view.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    const qreal advance = QFontMetricsF(view.font()).horizontalAdvance(QLatin1Char('a'));
    // The caret rectangle moves right by two advances of "a", give or take one pixel for rounding.
    QVERIFY(qAbs(inside - before - 2 * advance) <= 1);
    // An empty input method event cancels the composition: the rectangle returns and the text is
    // unchanged.
    QInputMethodEvent cancel;
    QApplication::sendEvent(&view, &cancel);
    QCOMPARE(view.inputMethodQuery(Qt::ImCursorRectangle).toRect().x(), before);
    QCOMPARE(view.plainText(), QStringLiteral("ab\nXd"));
}

void tst_EditorView::paintsSelectionAndLineBreaks()
{
    View view(QStringLiteral("abc\ndef\nghi"));
    QPalette colors = view.palette();
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::Highlight, Qt::blue);
    view.setPalette(colors);
    // The selection runs from 1 to 5.
    view.setSelection(1, 5); // "bc", the first line break, "d"
    const QImage image = view.viewport()->grab().toImage();
    // x comes straight from the fractional column with no quarter offset. y is pointOf's row
    // middle plus a third of the ascent, so the sample lands within the glyph rows of the line.
    auto colorAt = [&](int line, qreal column) {
        const QPoint point = view.pointOf(line, int(column));
        const qreal advance = QFontMetricsF(view.font()).horizontalAdvance(QLatin1Char(' '));
        const int x = int(4 + column * advance);
        return image.pixelColor(x, point.y() + QFontMetrics(view.font()).ascent() / 3);
    };
    QCOMPARE(colorAt(0, 0.1), QColor(Qt::white)); // before the selection
    // Column 3.2 is just past "abc", where the selected line break is drawn as highlighted space.
    QCOMPARE(colorAt(0, 3.2), QColor(Qt::blue));  // the selected line break
    // Column 5 stays white, so the highlight of a selected break does not reach the right edge.
    QCOMPARE(colorAt(0, 5), QColor(Qt::white));   // far right of it
    QCOMPARE(colorAt(1, 3.2), QColor(Qt::white)); // its line break is not selected
    QCOMPARE(colorAt(2, 0.1), QColor(Qt::white));
}

// A line long enough to be laid out in stretches looks as the whole line laid out at once
// would, a selection across a stretch border included.
void tst_EditorView::longLineDrawsAsOneLayout()
{
    QString line;
    // LineLayoutCache::LongLine is compared with a QString size, so it counts UTF-16 units. The
    // line is made at least twice that long.
    while (line.size() < 2 * LineLayoutCache::LongLine)
        line += QStringLiteral("int[] values = {1, 2}; ");
    View view(line);
    view.setReadOnly(true); // no caret
    // The selection covers 7 units on each side of StretchLength.
    const int border = LineLayoutCache::StretchLength;
    view.setSelection(border - 7, border + 7);
    // Scrolls so that character border - 20 appears about 50 pixels from the viewport's left edge,
    // which brings the border into view.
    view.horizontalScrollBar()->setValue(view.characterRect(border - 20).x() - 50);
    const QImage shown = view.viewport()->grab().toImage();

    // The reference is the whole line laid out as one QTextLayout line.
    QTextLayout whole(line, view.font());
    whole.beginLayout();
    whole.createLine();
    whole.endLayout();
    // The reference image matches the grab in size, format and device pixel ratio, so the two
    // compare pixel for pixel.
    QImage expected(shown.size(), shown.format());
    expected.setDevicePixelRatio(shown.devicePixelRatio());
    const QPalette &colors = view.palette();
    expected.fill(colors.color(QPalette::Base));
    QPainter painter(&expected);
    painter.setPen(colors.color(QPalette::Text));
    QTextCharFormat selected;
    // The Active group's highlight brushes are used, the colours the view uses for its selection.
    selected.setBackground(colors.brush(QPalette::Active, QPalette::Highlight));
    selected.setForeground(colors.brush(QPalette::Active, QPalette::HighlightedText));
    const QRect first = view.characterRect(0);
    // The layout is drawn at the top-left of character 0's rectangle, with a 14-unit selected
    // range that starts at border - 7.
    whole.draw(&painter, QPointF(first.x(), first.y()), {{border - 7, 14, selected}});
    painter.end();
    // Any seam between stretches, in glyphs or in the selection, would break this exact
    // comparison.
    QCOMPARE(shown, expected);
}

// A search dialog keeps the keyboard while the editor behind it shows what was found: the
// selection is drawn in its active colour even where the style draws an inactive one like the
// background.
void tst_EditorView::selectionKeepsItsColourInAnInactiveWindow()
{
    View view(QStringLiteral("a  b\nc"));
    QPalette colors = view.palette();
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::Active, QPalette::Highlight, Qt::blue);
    // The inactive highlight is set to the same white as the background, so a selection drawn with
    // inactive colours could not be seen.
    colors.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    view.setPalette(colors);
    view.setSelection(1, 5); // the two blanks, "b" and the line break
    QWidget dialog;
    dialog.show();
    // The dialog takes activation from the view's window, and QTRY_VERIFY waits until the view is
    // inactive.
    QApplication::setActiveWindow(&dialog);
    QTRY_VERIFY(!view.isActiveWindow());
    const QImage image = view.viewport()->grab().toImage();
    const qreal advance = QFontMetricsF(view.font()).horizontalAdvance(QLatin1Char(' '));
    const int y = view.pointOf(0, 0).y() + QFontMetrics(view.font()).ascent() / 3;
    const auto colorAt = [&](qreal column) {
        return image.pixelColor(int(4 + column * advance), y);
    };
    // Column 1.5 lies between the two selected blanks, and column 4.2 is just past "b", on the
    // selected line break.
    QCOMPARE(colorAt(1.5), QColor(Qt::blue)); // a selected blank
    QCOMPARE(colorAt(4.2), QColor(Qt::blue)); // the selected line break
    // Column 6 is past both "c" on the next line and the selection.
    QCOMPARE(colorAt(6), QColor(Qt::white));  // beyond the selection
}

void tst_EditorView::invisibleCharactersShowAsMarks_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("typed"); // else it came with the file: control keys type nothing
    // Each row except the line separator is built into the starting text.
    QTest::newRow("NUL") << QStringLiteral("\u0000") << false;
    QTest::newRow("form feed") << QStringLiteral("\f") << false;
    QTest::newRow("line separator") << QStringLiteral("\u2028") << true;
    // Bidirectional controls would reorder what follows them unseen ("Trojan source").
    QTest::newRow("right-to-left override") << QStringLiteral("\u202E") << false;
    QTest::newRow("left-to-right embedding") << QStringLiteral("\u202A") << false;
    QTest::newRow("left-to-right isolate") << QStringLiteral("\u2066") << false;
    QTest::newRow("pop directional isolate") << QStringLiteral("\u2069") << false;
}

// A character that draws nothing would hide from the caret, and a line separator would hide
// the rest of its line: each is a visible mark with a width, and the text after it follows.
void tst_EditorView::invisibleCharactersShowAsMarks()
{
    QFETCH(QString, character);
    QFETCH(bool, typed);
    // A typed row starts from "ab" and inserts the character at 1, so every row ends with the same
    // text.
    View view(typed ? QStringLiteral("ab") : "a" + character + "b");
    if (typed) {
        view.press({"Right"});
        view.sendText(character);
    }
    QCOMPARE(view.plainText(), "a" + character + "b");
    // The line separator must not split the store's line, so the document keeps a single line.
    QCOMPARE(view.store().lineCount(), 1);
    // Home then Right places the caret before the mark. The next Right must reach 2, so the mark
    // is one step.
    view.press({"Home", "Right"});
    const QRect mark = view.characterRect(1);
    view.press({"Right"});
    const QRect after = view.characterRect(2);
    QCOMPARE(view.position(), 2);
    // The mark is at least half an average character wide, so the caret can land on both sides of
    // it.
    QVERIFY2(mark.width() >= QFontMetrics(view.font()).averageCharWidth() / 2,
             qPrintable(QString::number(mark.width())));
    // "b" begins where the mark ends, within one pixel, and on the same row, so the mark did not
    // push it to a new line.
    QVERIFY(qAbs(after.left() - (mark.right() + 1)) <= 1); // boxes round to pixels
    QCOMPARE(after.top(), mark.top());

    QPalette colors = view.palette();
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::Text, Qt::black);
    view.setPalette(colors);
    // Dropping focus removes the caret from the grab, so only the mark and "b" can ink their
    // boxes.
    view.clearFocus(); // no caret in the picture
    const QImage image = view.viewport()->grab().toImage();
    // A box counts as drawn when any pixel in it is not white.
    auto inked = [&](const QRect &box) {
        for (int x = box.left(); x <= box.right(); ++x)
            for (int y = box.top(); y <= box.bottom(); ++y)
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    return true;
        return false;
    };
    QVERIFY(inked(mark));
    QVERIFY(inked(after)); // the "b" after it is drawn
}

void tst_EditorView::everyPasteConvertsLineBreaks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("clipboard");
    // Two paste keys times four break forms give eight rows.
    for (const QString &key : {QStringLiteral("Ctrl+V"), QStringLiteral("Shift+Insert")}) {
        QTest::addRow("%s CR-LF", qPrintable(key)) << key << "x\r\ny";
        QTest::addRow("%s lone CR", qPrintable(key)) << key << "x\ry";
        QTest::addRow("%s line separator", qPrintable(key)) << key << "x\u2028y";
        QTest::addRow("%s paragraph separator", qPrintable(key)) << key << "x\u2029y";
    }
}

void tst_EditorView::everyPasteConvertsLineBreaks()
{
    QFETCH(QString, key);
    QFETCH(QString, clipboard);
    View view(QStringLiteral("ab"));
    view.moveCaret(1);
    QGuiApplication::clipboard()->setText(clipboard);
    view.press({key});
    // "x\ny" goes in at 1 in "ab", leaving the caret after "y" at 4.
    QCOMPARE(view.plainText(), QStringLiteral("ax\nyb"));
    QCOMPARE(view.position(), 4);
    // The static conversion gives the same result as a paste.
    QCOMPARE(EditorView::withLineFeeds(clipboard), QStringLiteral("x\ny"));
}

void tst_EditorView::selectAllKeySetsPrimarySelection()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        QSKIP("no primary selection on this platform");
    View view(QStringLiteral("ab\ncd"));
    // Select All must also fill the primary selection, and the later Ctrl+C fills the clipboard.
    view.press({"Ctrl+A", "Ctrl+C"});
    QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("ab\ncd"));
    QCOMPARE(clipboard->text(), QStringLiteral("ab\ncd"));
}

void tst_EditorView::insertTogglesOverwrite()
{
    View view(QStringLiteral("abc\nd"));
    view.moveCaret(1);
    // Width of the caret rectangle in insert mode, to compare against overwrite mode.
    const int insertingWidth = view.inputMethodQuery(Qt::ImCursorRectangle).toRect().width();
    view.press({"Insert"});
    QVERIFY(view.overwriteMode());
    // The caret covers the character it will replace.
    QVERIFY(view.inputMethodQuery(Qt::ImCursorRectangle).toRect().width() > insertingWidth);
    // With the caret at 1, "X" replaces "b" and "Y" replaces "c".
    view.sendText(QStringLiteral("X"));
    view.sendText(QStringLiteral("Y"));
    QCOMPARE(view.plainText(), QStringLiteral("aXY\nd"));
    view.sendText(QStringLiteral("Z")); // at the line's end: the line break stays
    QCOMPARE(view.plainText(), QStringLiteral("aXYZ\nd"));
    QCOMPARE(view.position(), 4);
    // The three overwriting keys undo together, bringing back "abc\nd".
    view.press({"Ctrl+Z"}); // the overwriting typing is one step
    QCOMPARE(view.plainText(), QStringLiteral("abc\nd"));
    view.setSelection(0, 2);
    // The selection 0 to 2 ("ab") is replaced by "Q", and the "c" after it is kept.
    view.sendText(QStringLiteral("Q")); // a selection is replaced, nothing more
    QCOMPARE(view.plainText(), QStringLiteral("Qc\nd"));
    view.press({"Insert"});
    QVERIFY(!view.overwriteMode());
    // Back in insert mode, "R" goes in at 1 before "c".
    view.sendText(QStringLiteral("R"));
    QCOMPARE(view.plainText(), QStringLiteral("QRc\nd"));
}

void tst_EditorView::lineNumbersInAGutter()
{
    View view(numberedLines(9));
    QVERIFY(!view.lineNumbersVisible());
    // The viewport's x before numbers are shown marks where the text area starts.
    const int textLeft = view.viewport()->x();
    view.setLineNumbersVisible(true);
    const int gutter = view.viewport()->x() - textLeft;
    QVERIFY(gutter > 0);
    // With more lines the gutter widens to fit longer numbers.
    view.setPlainText(numberedLines(1000)); // four digits need more room than two
    QVERIFY(view.viewport()->x() - textLeft > gutter);
    // The text keeps its coordinates in the viewport: a click lands where it did.
    view.sendMouse(QEvent::MouseButtonPress, view.pointOf(2, 3), Qt::LeftButton, Qt::LeftButton);
    view.sendMouse(QEvent::MouseButtonRelease, view.pointOf(2, 3), Qt::LeftButton, {});
    QCOMPARE(view.position(), view.store().lineStart(2) + 3);

    QPalette colors = view.palette();
    // The gutter is drawn with the Window and WindowText colours and marks the caret's line with
    // the Highlight colours.
    colors.setColor(QPalette::Window, Qt::white);
    colors.setColor(QPalette::WindowText, Qt::black);
    colors.setColor(QPalette::Highlight, Qt::blue);
    colors.setColor(QPalette::HighlightedText, Qt::white);
    view.setPalette(colors);
    // The whole view is grabbed, because the gutter lies outside the viewport.
    const QImage image = view.grab().toImage();
    const int height = QFontMetrics(view.font()).lineSpacing();
    // The colours across the middle of a line's row of the gutter.
    auto rowColors = [&](int line) {
        QSet<QRgb> found;
        // The row's top in view coordinates is the viewport's y, plus the 2-pixel margin, plus
        // line times the line spacing. Only its middle half is sampled.
        const int top = view.viewport()->y() + 2 + line * height;
        for (int y = top + height / 4; y < top + height * 3 / 4; ++y)
            for (int x = textLeft; x < view.viewport()->x(); ++x)
                found.insert(image.pixel(x, y));
        return found;
    };
    QVERIFY(rowColors(2).contains(QColor(Qt::blue).rgb())); // the caret's line is marked
    QVERIFY(!rowColors(1).contains(QColor(Qt::blue).rgb()));
    QVERIFY(!rowColors(3).contains(QColor(Qt::blue).rgb()));
    // More than one colour in a row means digits are drawn on the background.
    QVERIFY(rowColors(1).size() > 1); // a number is drawn on the background
    QVERIFY(rowColors(2).size() > 1);

    // Hiding the numbers returns the viewport to where it was.
    view.setLineNumbersVisible(false);
    QCOMPARE(view.viewport()->x(), textLeft);
}

void tst_EditorView::typingRepaintsItsLineOnly()
{
    View view(numberedLines(40));
    // Focus gives the view a caret. The wait after it lets pending paints finish before the spy
    // starts.
    view.setFocus();
    view.moveCaret(view.store().lineStart(3) + 2);
    QTest::qWait(50);
    const int height = QFontMetrics(view.font()).lineSpacing();
    // Row 3 spans the viewport's width, from y = 2 + 3 * height, for one line height.
    const QRect row(0, 2 + 3 * height, view.viewport()->width(), height);

    PaintSpy spy(view.viewport());
    view.sendText(QStringLiteral("x"));
    QTRY_VERIFY(!spy.painted.isEmpty());
    // The typed "x" must repaint exactly row 3, nothing more and nothing less.
    QCOMPARE(spy.painted.boundingRect(), row);

    // A new line repaints from its line down, not the lines above it.
    spy.painted = {};
    view.press({"Return"});
    QTRY_VERIFY(!spy.painted.isEmpty());
    // Return shifts every line below it, so the repaint starts at row 3's top and may run down
    // from there.
    QCOMPARE(spy.painted.boundingRect().top(), row.top());

    // Scrolling by a line paints only the line that comes into view (and the top margin).
    spy.painted = {};
    view.verticalScrollBar()->setValue(1);
    QTRY_VERIFY(!spy.painted.isEmpty());
    // The painted area is summed. The bound allows two rows and the 2-pixel margin across the
    // width, far less than a full repaint.
    int area = 0;
    for (const QRect &rect : spy.painted)
        area += rect.width() * rect.height();
    QVERIFY(area <= view.viewport()->width() * (2 * height + 2));
    QCOMPARE(view.characterRect(view.store().lineStart(1)).top(), 2);
}

// With colours, a key repaints the rows whose pixels it changes and no others: the line
// typed in, the lines of a bracket pair met, the lines below an opened comment. Rows are
// listed by line; -1 stands for every line in view after the one before it.
void tst_EditorView::colouredEditsRepaintTheirLinesOnly_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("repainted");

    QTest::newRow("typing in a line") << 1 << 9 << QStringList{} << u"0"_qs << QList<int>{1};
    QTest::newRow("a bracket pair met")
        << 2 << 1 << QStringList{u"End"_qs} << QString() << QList<int>{2, 5};
    QTest::newRow("a bracket pair left")
        << 2 << 8 << QStringList{u"Down"_qs} << QString() << QList<int>{2, 3, 5};
    QTest::newRow("a comment opened") << 3 << 0 << QStringList{} << u"/*"_qs << QList<int>{3, -1};
}

void tst_EditorView::colouredEditsRepaintTheirLinesOnly()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QStringList, keys);
    QFETCH(QString, typed);
    QFETCH(QList<int>, repainted);

    View view(colouredLines());
    // The colouring is parented to the view, which owns and deletes it.
    new JavaColouring(&view);
    view.setFocus();
    view.moveCaret(view.store().lineStart(line) + column);
    // Waits for the paints of the new colours and caret to finish before the spy is made.
    QTest::qWait(50);

    PaintSpy spy(view.viewport());
    view.press(keys);
    QTest::keyClicks(&view, typed);
    QTRY_VERIFY(!spy.painted.isEmpty());

    const int height = QFontMetrics(view.font()).lineSpacing();
    // Only fully visible rows are checked, since the division truncates.
    const int linesInView = view.viewport()->height() / height;
    QSet<int> expected;
    // -1 becomes every row after the one listed before it. For {3, -1} that is 3 and then rows 4
    // to linesInView - 1.
    for (int at = 0; at < repainted.size(); ++at) {
        if (repainted[at] >= 0)
            expected.insert(repainted[at]);
        else
            for (int below = repainted[at - 1] + 1; below < linesInView; ++below)
                expected.insert(below);
    }
    for (int row = 0; row < linesInView; ++row) {
        const QRect rect(0, 2 + row * height, view.viewport()->width(), height);
        // Each row must be repainted exactly when it is expected, and the message names the row
        // that fails.
        QVERIFY2(spy.painted.intersects(rect) == expected.contains(row),
                 qPrintable(QStringLiteral("line %1").arg(row)));
    }
}

// A repaint of a few rows (a key, a blink) draws in them what a repaint of the whole view
// draws there, colours and bracket pair included.
void tst_EditorView::aPartOfTheViewPaintsAsTheWholeDoes()
{
    View view(colouredLines());
    new JavaColouring(&view);
    view.moveCaret(view.store().lineStart(2) + 8); // after the "{" that line 5 closes
    const QImage whole = view.viewport()->grab().toImage();

    const int height = QFontMetrics(view.font()).lineSpacing();
    // The parts are a strip of the top margin, a box starting halfway down row 2 that spans three
    // rows and is offset 10 pixels, and the whole of row 5, where the "}" is.
    for (const QRect &part : {QRect(0, 0, 120, 3), QRect(10, 2 + height * 5 / 2, 200, height * 3),
                              QRect(0, 2 + height * 5, view.viewport()->width(), height)}) {
        QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        // Magenta shows any pixel the partial render leaves unpainted.
        image.fill(Qt::magenta);
        // The target offset equals the part's top-left, so the image keeps viewport coordinates
        // and the part can be cut from both images at the same rectangle.
        view.viewport()->render(&image, part.topLeft(), QRegion(part));
        QCOMPARE(image.copy(QRect(part.topLeft(), part.size())),
                 whole.copy(part).convertToFormat(image.format()));
    }
}

// With whitespace shown, the blanks of a line are drawn (a line without any looks the same),
// and only within the blanks: the text's own pixels stay as they were.
void tst_EditorView::whitespaceShowsAsFaintMarks()
{
    View view(u"a  b\tc\nxyz"_qs);
    const int height = QFontMetrics(view.font()).lineSpacing();
    const QRect blanks(0, 0, view.viewport()->width(), 2 + height);
    const QRect plain(0, 2 + height, view.viewport()->width(), height);
    const QImage before = view.viewport()->grab().toImage();
    view.setWhitespaceShown(true);
    const QImage after = view.viewport()->grab().toImage();
    QVERIFY(before.copy(blanks) != after.copy(blanks));
    QCOMPARE(before.copy(plain), after.copy(plain));
    // Character 1 is the first space and character 3 is "b", so x0 to x1 spans both spaces.
    // Character 4 is the tab.
    const qreal x0 = view.characterRect(1).left();
    const qreal x1 = view.characterRect(3).left();
    // Everything drawn anew lies within the blanks (the two spaces and the tab).
    for (int y = 0; y < 2 + height; ++y) {
        for (int x = 0; x < after.width(); ++x) {
            // A changed pixel is allowed between the two spaces or from the tab's left edge
            // rightward.
            if (before.pixel(x, y) != after.pixel(x, y))
                QVERIFY2((x >= x0 && x < x1) || x >= view.characterRect(4).left(),
                         qPrintable(QString::number(x)));
        }
    }
}

void tst_EditorView::droppedText_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("move");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("selectionStart");
    // The text is "ab[cd]ef\ngh" with "cd" selected.
    QTest::newRow("moved after it") << 6 << true << u"abefcd\ngh"_qs << 4;
    // Position 9 is the end of "gh", and after the removal that end is at 7.
    QTest::newRow("moved to the next line") << 9 << true << u"abef\nghcd"_qs << 7;
    QTest::newRow("moved before it") << 0 << true << u"cdabef\ngh"_qs << 0;
    // A drop at 3, inside the selection 2 to 4, changes nothing and keeps the selection at 2.
    QTest::newRow("into itself: nothing") << 3 << true << u"abcdef\ngh"_qs << 2;
    // A copy leaves the source, so "cd" goes in at 6 unshifted.
    QTest::newRow("copied (Ctrl)") << 6 << false << u"abcdefcd\ngh"_qs << 6;
}

// A drag of the selection within the view: moved or copied as one undo step, the text at its
// new place selected.
void tst_EditorView::droppedText()
{
    QFETCH(int, position);
    QFETCH(bool, move);
    QFETCH(QString, after);
    QFETCH(int, selectionStart);
    View view(u"abcdef\ngh"_qs);
    view.setSelection(2, 4);
    // The drop position is given in the text as it was before the move.
    view.dropText(position, u"cd"_qs, move);
    QCOMPARE(view.plainText(), after);
    QCOMPARE(view.selectionStart(), selectionStart);
    QCOMPARE(view.selectedText(), u"cd"_qs);
    // When the text changed, one undo restores it, so a move is a single undo step.
    if (after != u"abcdef\ngh"_qs) {
        view.undo();
        QCOMPARE(view.plainText(), u"abcdef\ngh"_qs);
    }
}

// Text dragged in from another program goes in where it is dropped, its line breaks as the
// editor keeps them.
void tst_EditorView::textDroppedFromElsewhere()
{
    View view(u"one\ntwo"_qs);
    QMimeData mime;
    mime.setText(u"X\r\nY"_qs);
    // Position 5 is the "w" of "two", and the drop goes in at 5.
    const QPoint at = view.characterRect(5).center(); // before the "w" of "two"
    // The drag comes in first: the drop goes to the widget that took it.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The viewport must accept the enter event for the drop to be sent to it.
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    // The dropped CR-LF becomes one line feed.
    QCOMPARE(view.plainText(), u"one\ntX\nYwo"_qs);
    QVERIFY(drop.isAccepted());
}

// Creates the application object and runs the test object's slots, with init before each test
// slot.
QTEST_MAIN(tst_EditorView)
#include "tst_editorview.moc"
