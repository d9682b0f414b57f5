/*
 * Tests the accessibility interface the editor view gives to assistive tools: its role and states,
 * reading text, caret and selection, finding lines, words, sentences and characters, geometry,
 * edits, and change events. Each test builds a view, asks QAccessible for its interface and
 * compares the answers with the view itself, or with QTextBoundaryFinder run over the whole text.
 * Boundary rows go through pieceOf, which packs each answer into a Piece so one QCOMPARE checks
 * the text and both ends. Event tests install recordEvent with EditorViewAccessible::setEventSink;
 * it fills the shared seenEvents vector, and a scope guard removes the sink afterwards.
 */
#include "ShownEditorView.h"
#include "editor/EditorViewAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBoundaryFinder>

namespace {

using View = ShownEditorView;

// A view class of its own, as the document's and the console's views are.
class DerivedView : public EditorView
{
    Q_OBJECT
};

// Where pieces of a kind start and end in a whole text: what the view, which searches only
// the lines around an offset, must agree with.
std::vector<int> wholeTextEdges(QTextBoundaryFinder::BoundaryType type, const QString &text)
{
    // Starting with 0 makes the first piece begin at the start of the text. For words and
    // sentences only boundaries that start or end an item are kept, plus the end of the text.
    // Graphemes carry no item reasons, so every grapheme boundary is kept. The loop stops when
    // toNextBoundary returns -1 past the end.
    std::vector<int> edges{0};
    QTextBoundaryFinder finder(type, text);
    while (finder.toNextBoundary() > 0) {
        if (type == QTextBoundaryFinder::Grapheme || finder.position() == text.size() ||
            (finder.boundaryReasons() &
             (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)))
            edges.push_back(int(finder.position()));
    }
    return edges;
}

// Picks which of the three text* calls pieceOf makes for a data row.
enum class Direction { Before, At, After };

// Both ends start at -1, and the defaulted equality compares the text and both ends at once.
struct Piece {
    QString text;
    int start = -1;
    int end = -1;
    bool operator==(const Piece &) const = default;
};

// The piece's own start and end are passed as the out parameters, so a single value holds the
// whole answer.
Piece pieceOf(const QAccessibleTextInterface *text, Direction direction, int offset,
              QAccessible::TextBoundaryType boundary)
{
    Piece piece;
    switch (direction) {
    case Direction::Before:
        piece.text = text->textBeforeOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Direction::At:
        piece.text = text->textAtOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Direction::After:
        piece.text = text->textAfterOffset(offset, boundary, &piece.start, &piece.end);
        break;
    }
    return piece;
}

// Lets a failing QCOMPARE print a Piece, with line breaks escaped so the message stays on one
// line; for example the piece for "foo bar" and its break at 8 prints as "foo bar\n" [8, 16).
char *toString(const Piece &piece)
{
    return QTest::toString(QStringLiteral("\"%1\" [%2, %3)")
                               .arg(QString(piece.text).replace(u'\n', QStringLiteral("\\n")))
                               .arg(piece.start)
                               .arg(piece.end));
}

// What the update handler saw: text events of the views only.
struct Seen {
    // For selection changes this holds the selection start, for caret moves -1, otherwise the
    // change position.
    QAccessible::Event type;
    int position;
    // Inserted or removed text, or for selection changes the selection end written as a decimal
    // number.
    QString text;
    int cursor;
};
// recordEvent takes no context, so it writes here; each test step clears the vector before it
// acts.
std::vector<Seen> seenEvents;

void recordEvent(QAccessibleEvent *event)
{
    // Events about other objects, such as the window, are skipped, so the counts the tests check
    // cover only the views.
    if (!qobject_cast<EditorView *>(event->object()))
        return;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto *insert = static_cast<QAccessibleTextInsertEvent *>(event);
        seenEvents.push_back({event->type(), insert->changePosition(), insert->textInserted(),
                              insert->cursorPosition()});
        break;
    }
    case QAccessible::TextRemoved: {
        auto *remove = static_cast<QAccessibleTextRemoveEvent *>(event);
        seenEvents.push_back({event->type(), remove->changePosition(), remove->textRemoved(),
                              remove->cursorPosition()});
        break;
    }
    case QAccessible::TextUpdated: {
        auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        seenEvents.push_back({event->type(), update->changePosition(), update->textInserted(),
                              update->cursorPosition()});
        break;
    }
    case QAccessible::TextCaretMoved: {
        auto *caret = static_cast<QAccessibleTextCursorEvent *>(event);
        seenEvents.push_back({event->type(), -1, {}, caret->cursorPosition()});
        break;
    }
    case QAccessible::TextSelectionChanged: {
        auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
        // The selection end goes into the text field as a number string, so the one Seen layout
        // serves every event kind.
        seenEvents.push_back({event->type(), selection->selectionStart(),
                              QString::number(selection->selectionEnd()),
                              selection->cursorPosition()});
        break;
    }
    default:
        break;
    }
}

} // namespace

// Needed so these types can be data columns read with QFETCH.
Q_DECLARE_METATYPE(Direction)
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

class tst_EditorViewAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roleAndStates_data();
    void roleAndStates();
    void derivedViewsAnswerToo();
    void textCaretAndSelection();
    void valueOfALargeTextIsTheCaretLine();
    void boundaries_data();
    void boundaries();
    void boundariesMatchTheWholeText();
    void geometry();
    void editsGoThroughTheViewsChangePath();
    void readOnlyViewRefusesEdits();
    void eventsFollowChanges();
};

void tst_EditorViewAccessible::roleAndStates_data()
{
    QTest::addColumn<bool>("readOnly");
    // Both rows run, so readOnly and editable are checked as opposites.
    QTest::newRow("editable") << false;
    QTest::newRow("read-only") << true;
}

void tst_EditorViewAccessible::roleAndStates()
{
    QFETCH(bool, readOnly);
    View view(QStringLiteral("abc"));
    view.setReadOnly(readOnly);
    // The view must have focus in an active window before state.focused can be true.
    view.activateWindow();
    view.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    const QAccessible::State state = iface->state();
    QCOMPARE(bool(state.readOnly), readOnly);
    QCOMPARE(bool(state.editable), !readOnly);
    QVERIFY(state.multiLine);
    QVERIFY(state.focusable);
    QVERIFY(state.focused);
    QVERIFY(state.selectableText);
    QVERIFY(iface->textInterface());
    QVERIFY(iface->editableTextInterface());
}

void tst_EditorViewAccessible::derivedViewsAnswerToo()
{
    // A subclass with its own Q_OBJECT must still get the editor's interface.
    DerivedView view;
    view.setPlainText(QStringLiteral("xyz"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QVERIFY(iface->textInterface());
    QCOMPARE(iface->textInterface()->text(0, 3), QStringLiteral("xyz"));
}

void tst_EditorViewAccessible::textCaretAndSelection()
{
    View view(QStringLiteral("one\ntwo\nthree"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&view);
    QAccessibleTextInterface *text = iface->textInterface();
    // "one", "two" and "three" plus two breaks make 3 + 1 + 3 + 1 + 5 = 13.
    QCOMPARE(text->characterCount(), 13);
    QCOMPARE(text->text(2, 6), QStringLiteral("e\ntw"));
    // An end of -1 reads to the end of the text: offsets 8 to 13, "three".
    QCOMPARE(text->text(8, -1), QStringLiteral("three"));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("one\ntwo\nthree"));

    text->setCursorPosition(5);
    QCOMPARE(view.position(), 5);
    QCOMPARE(text->cursorPosition(), 5);
    QCOMPARE(text->selectionCount(), 0);

    // The ends are given in reverse. The selection is reported as 2 to 9, and the caret sits at 2,
    // the end given last.
    text->setSelection(0, 9, 2);
    QCOMPARE(view.selectedText(), QStringLiteral("e\ntwo\nt"));
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 2);
    QCOMPARE(end, 9);
    QCOMPARE(text->cursorPosition(), 2);

    text->addSelection(4, 7); // the view has one selection: it is replaced
    QCOMPARE(text->selectionCount(), 1);
    QCOMPARE(view.selectedText(), QStringLiteral("two"));
    // Removing the selection keeps the caret at 7, the end of the 4 to 7 selection, and leaves the
    // text unchanged.
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(view.position(), 7);
    QCOMPARE(view.plainText(), QStringLiteral("one\ntwo\nthree"));
}

void tst_EditorViewAccessible::valueOfALargeTextIsTheCaretLine()
{
    QString big;
    // 20000 lines make a large text; its value is then only the caret's line, without its break.
    for (int line = 0; line < 20000; ++line)
        big += QStringLiteral("line %1\n").arg(line);
    View view(big);
    view.moveCaret(big.indexOf(QStringLiteral("line 12345")) + 3);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&view);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("line 12345"));
    // The text interface still gives any part of it.
    QCOMPARE(iface->textInterface()->characterCount(), int(big.size()));
    QCOMPARE(iface->textInterface()->text(int(big.size()) - 11, int(big.size())),
             QStringLiteral("line 19999\n"));
}

void tst_EditorViewAccessible::boundaries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // Offsets: "int a;\n" 0..6, the empty line's break 7, "foo bar\n" 8..15, "last" 16..19.
    const QString text = QStringLiteral("int a;\n\nfoo bar\nlast");
    const auto line = QAccessible::LineBoundary;
    const auto at = Direction::At;
    QTest::newRow("line at its start") << text << 0 << line << at << "int a;\n" << 0 << 7;
    // The line break at 6 belongs to the line it ends.
    QTest::newRow("line at its break") << text << 6 << line << at << "int a;\n" << 0 << 7;
    QTest::newRow("empty line") << text << 7 << line << at << "\n" << 7 << 8;
    QTest::newRow("last line, no break") << text << 17 << line << at << "last" << 16 << 20;
    QTest::newRow("end of text") << text << 20 << line << at << "last" << 16 << 20;
    // An offset of -1 means the end of the text, offset 20 here.
    QTest::newRow("end of text as -1") << text << -1 << line << at << "last" << 16 << 20;
    QTest::newRow("line before") << text << 9 << line << Direction::Before << "\n" << 7 << 8;
    // With no piece, the text is empty and both ends are -1.
    QTest::newRow("no line before the first")
        << text << 3 << line << Direction::Before << "" << -1 << -1;
    QTest::newRow("line after the empty one")
        << text << 7 << line << Direction::After << "foo bar\n"
        << 8 << 16;
    QTest::newRow("line after, the last one")
        << text << 10 << line << Direction::After << "last" << 16 << 20;
    QTest::newRow("no line after the last")
        << text << 17 << line << Direction::After << "" << -1 << -1;
    QTest::newRow("paragraph is a line")
        << text << 12 << QAccessible::ParagraphBoundary << at << "foo bar\n"
        << 8 << 16;
    // Offset 21 is one past the end of the 20-character text.
    QTest::newRow("offset past the end") << text << 21 << line << at << "" << -1 << -1;
    QTest::newRow("whole text") << text << 3 << QAccessible::NoBoundary << at << text << 0 << 20;
    QTest::newRow("word") << text << 9 << QAccessible::WordBoundary << at << "foo" << 8 << 11;
    const auto word = QAccessible::WordBoundary;
    QTest::newRow("word, text starting with blanks")
        << QStringLiteral("  x = 1;") << 0 << word << at << "  " << 0 << 2;
    QTest::newRow("word after blanks and line breaks")
        << text << 6 << word << Direction::After << "foo" << 8 << 11;
    // The piece before "foo" runs from the ';' at 5 through both line breaks to 8.
    QTest::newRow("word before, across the empty line")
        << text << 8 << word << Direction::Before << ";\n\n"
        << 5 << 8;
    // "// One. " is 0 to 8, "Two!" with its break is 8 to 13, and "x" is 13 to 14.
    QTest::newRow("sentence") << QStringLiteral("// One. Two!\nx") << 9
                              << QAccessible::SentenceBoundary << at << "Two!\n"
                              << 8 << 13;
    // In "last", which starts at 16, offset 17 is the 'a'.
    QTest::newRow("character") << text << 17 << QAccessible::CharBoundary << at << "a" << 17 << 18;
    const QString emoji = QString::fromUtf8("a\xF0\x9F\x98\x80"
                                            "b");
    // The middle character takes two UTF-16 units, so the character at 1 spans from 1 to 3, not 1
    // to 2.
    QTest::newRow("character of two units")
        << emoji << 1 << QAccessible::CharBoundary << at << emoji.mid(1, 2) << 1 << 3;
}

void tst_EditorViewAccessible::boundaries()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(Direction, direction);
    QFETCH(QString, expected);
    QFETCH(int, start);
    QFETCH(int, end);
    View view(text);
    QAccessibleTextInterface *iface = QAccessible::queryAccessibleInterface(&view)->textInterface();
    // The braced Piece sits in parentheses because its commas would otherwise split the macro's
    // arguments.
    QCOMPARE(pieceOf(iface, direction, offset, boundary), (Piece{expected, start, end}));
}

// Words and sentences are searched among the lines around the offset only; wherever a piece
// reaches the edge of those lines (blank lines, runs of blanks, a long sentence), it must still
// be the one the whole text gives, and the pieces before and after must follow on.
void tst_EditorViewAccessible::boundariesMatchTheWholeText()
{
    // Leading blanks, blank and whitespace-only lines, tabs, a sentence across a line break and
    // trailing blanks put pieces at the edges of the lines the view searches.
    const QString text = QStringLiteral(
        "  class A {\n\n\n   \n\t\tint x = 1; // One. Two!\nThis is a sentence. And\n"
        "another one?  Yes.\n\n\n\n        \nend   \n   ");
    const int length = int(text.size());
    View view(text);
    QAccessibleTextInterface *iface = QAccessible::queryAccessibleInterface(&view)->textInterface();
    const std::pair<QAccessible::TextBoundaryType, QTextBoundaryFinder::BoundaryType> kinds[] = {
        {QAccessible::CharBoundary, QTextBoundaryFinder::Grapheme},
        {QAccessible::WordBoundary, QTextBoundaryFinder::Word},
        {QAccessible::SentenceBoundary, QTextBoundaryFinder::Sentence}};
    for (const auto &[boundary, type] : kinds) {
        const std::vector<int> edges = wholeTextEdges(type, text);
        for (size_t piece = 0; piece + 1 < edges.size(); ++piece) {
            const int start = edges[piece];
            const int end = edges[piece + 1];
            const Piece expected{text.mid(start, end - start), start, end};
            // Every offset inside a piece must give the same piece and the same neighbours.
            for (int offset = start; offset < end; ++offset) {
                const Piece before = pieceOf(iface, Direction::Before, offset, boundary);
                const Piece after = pieceOf(iface, Direction::After, offset, boundary);
                QCOMPARE(pieceOf(iface, Direction::At, offset, boundary), expected);
                // The first piece has nothing before it, so both ends are -1.
                QCOMPARE(before.end, piece == 0 ? -1 : start);
                QCOMPARE(before.start, piece == 0 ? -1 : edges[piece - 1]);
                // The last piece has nothing after it, so both ends are -1.
                QCOMPARE(after.start, end == length ? -1 : end);
                QCOMPARE(after.end, end == length ? -1 : edges[piece + 2]);
            }
        }
        // At the end: nothing at it, the last piece before it.
        QCOMPARE(pieceOf(iface, Direction::At, length, boundary), (Piece{{}, length, length}));
        // At the end, the piece before is the last one, which starts at the second-to-last edge.
        QCOMPARE(pieceOf(iface, Direction::Before, length, boundary).start,
                 edges[edges.size() - 2]);
    }
}

void tst_EditorViewAccessible::geometry()
{
    QString text;
    // 200 lines are more than the viewport shows, so scrolling has somewhere to go.
    for (int line = 0; line < 200; ++line)
        text += QStringLiteral("line %1 of the text\n").arg(line);
    View view(text);
    QAccessibleTextInterface *iface = QAccessible::queryAccessibleInterface(&view)->textInterface();

    // Each of the first lines is 19 characters with its break, so 21 is in the second line and 45
    // is in the third.
    for (const int offset : {0, 3, 21, 45}) {
        const QRect box = iface->characterRect(offset);
        QVERIFY(box.isValid());
        // A point a quarter of the box's width left of its centre still lies inside that
        // character's box, so it must map back to the same offset.
        QCOMPARE(iface->offsetAtPoint(box.center() - QPoint(box.width() / 4, 0)), offset);
    }
    QVERIFY(iface->characterRect(1).left() > iface->characterRect(0).left());
    QVERIFY(iface->characterRect(21).top() > iface->characterRect(0).top());
    // A point to the left of the viewport lies on no character and gives -1.
    QCOMPARE(iface->offsetAtPoint(view.viewport()->mapToGlobal(QPoint(-5, 5))), -1);

    // Scrolling shows the range and leaves the caret alone.
    const int far = int(text.indexOf(QStringLiteral("line 150 ")));
    iface->scrollToSubstring(far, far + 8);
    const QRect shown(view.viewport()->mapToGlobal(QPoint(0, 0)), view.viewport()->size());
    QVERIFY(shown.contains(iface->characterRect(far).center()));
    QCOMPARE(view.position(), 0);
}

void tst_EditorViewAccessible::editsGoThroughTheViewsChangePath()
{
    View view(QStringLiteral("int x;\n"));
    QAccessibleEditableTextInterface *edit =
        QAccessible::queryAccessibleInterface(&view)->editableTextInterface();
    // Each contentsChange carries the position, the count removed and the count added.
    QSignalSpy changes(&view, &EditorView::contentsChange);

    edit->insertText(5, QStringLiteral("yz"));
    QCOMPARE(view.plainText(), QStringLiteral("int xyz;\n"));
    QCOMPARE(changes.takeFirst(), (QVariantList{5, 0, 2}));
    // The caret ends after the inserted text: 5 + 2 = 7.
    QCOMPARE(view.position(), 7);

    edit->replaceText(0, 3, QStringLiteral("long"));
    QCOMPARE(view.plainText(), QStringLiteral("long xyz;\n"));
    // Three characters, "int", are removed and four are added.
    QCOMPARE(changes.takeFirst(), (QVariantList{0, 3, 4}));

    edit->deleteText(8, 5); // the ends in either order
    QCOMPARE(view.plainText(), QStringLiteral("long ;\n"));
    // In "long xyz;\n", offsets 5 to 8 hold "xyz", so three characters are removed at 5.
    QCOMPARE(changes.takeFirst(), (QVariantList{5, 3, 0}));

    edit->insertText(7, QStringLiteral("a\r\nb")); // the store keeps LF line breaks only
    QCOMPARE(view.plainText(), QStringLiteral("long ;\na\nb"));

    // Each edit is one undo step.
    view.undo();
    QCOMPARE(view.plainText(), QStringLiteral("long ;\n"));
    // These two undo the delete and the replace; the last undoes the first insert.
    view.undo();
    view.undo();
    QCOMPARE(view.plainText(), QStringLiteral("int xyz;\n"));
    view.undo();
    QCOMPARE(view.plainText(), QStringLiteral("int x;\n"));
}

void tst_EditorViewAccessible::readOnlyViewRefusesEdits()
{
    // Every editing path is tried, including setting the value; none may change the text, emit a
    // change or leave an undo step.
    View view(QStringLiteral("fixed"));
    view.setReadOnly(true);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&view);
    QAccessibleEditableTextInterface *edit = iface->editableTextInterface();
    QSignalSpy changes(&view, &EditorView::contentsChange);
    edit->insertText(0, QStringLiteral("x"));
    edit->deleteText(0, 2);
    edit->replaceText(0, 5, QStringLiteral("other"));
    iface->setText(QAccessible::Value, QStringLiteral("other"));
    QCOMPARE(view.plainText(), QStringLiteral("fixed"));
    QCOMPARE(changes.count(), 0);
    QVERIFY(!view.isUndoAvailable());
}

void tst_EditorViewAccessible::eventsFollowChanges()
{
    View view(QStringLiteral("abcd"));
    view.activateWindow();
    view.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // "abcd" with the caret at 2, so typing goes between 'b' and 'c'.
    view.moveCaret(2);
    seenEvents.clear();
    // Clears the sink even when a failed check returns early, so later tests record nothing.
    auto restore = qScopeGuard([] { EditorViewAccessible::setEventSink(nullptr); });

    // Without a screen reader nothing is told.
    QTest::keyClick(&view, Qt::Key_X);
    QVERIFY(seenEvents.empty());

    EditorViewAccessible::setEventSink(recordEvent);
    QTest::keyClick(&view, Qt::Key_Y);
    QCOMPARE(view.plainText(), QStringLiteral("abxycd"));
    QCOMPARE(seenEvents.size(), size_t(2));
    QCOMPARE(seenEvents[0].type, QAccessible::TextInserted);
    // 'y' is typed at 3, after the earlier 'x', so the caret moves to 4.
    QCOMPARE(seenEvents[0].position, 3);
    QCOMPARE(seenEvents[0].text, QStringLiteral("y"));
    QCOMPARE(seenEvents[1].type, QAccessible::TextCaretMoved);
    QCOMPARE(seenEvents[1].cursor, 4);

    seenEvents.clear();
    QTest::keyClick(&view, Qt::Key_Backspace);
    QCOMPARE(seenEvents.at(0).type, QAccessible::TextRemoved);
    // Backspace removes the 'y' at 3, one character.
    QCOMPARE(seenEvents.at(0).position, 3);
    QCOMPARE(seenEvents.at(0).text.size(), 1);

    seenEvents.clear();
    QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(seenEvents.at(0).type, QAccessible::TextSelectionChanged);
    // Shift+Left from 3 selects 2 to 3, the 'x', and leaves the caret at 2.
    QCOMPARE(seenEvents.at(0).position, 2);
    QCOMPARE(seenEvents.at(0).text, QStringLiteral("3"));
    QCOMPARE(seenEvents.at(0).cursor, 2);

    seenEvents.clear();
    QTest::keyClick(&view, Qt::Key_Z); // replaces the selected "x"
    // Typing over a selection is reported as one update, not a removal followed by an insertion.
    QCOMPARE(seenEvents.at(0).type, QAccessible::TextUpdated);
    QCOMPARE(seenEvents.at(0).position, 2);
    QCOMPARE(seenEvents.at(0).text, QStringLiteral("z"));
}

QTEST_MAIN(tst_EditorViewAccessible)
#include "tst_editorviewaccessible.moc"
