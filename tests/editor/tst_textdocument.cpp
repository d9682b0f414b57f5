#include "editor/EditorView.h"
#include "editor/TextDocument.h"

#include <QSignalSpy>
#include <QTest>

// What observers of a document are told, kept as plain values (the views in TextEdit are
// valid only while they are told).
struct SeenEdit {
    int position;
    QString removed;
    QString inserted;
    bool fromHistory;
};

struct EditWatcher {
    explicit EditWatcher(TextDocument &document)
    {
        QObject::connect(&document, &TextDocument::edited, &document, [this](const TextEdit &edit) {
            seen.append({edit.position, edit.removed.toString(), edit.inserted.toString(),
                         edit.fromHistory});
        });
    }
    QList<SeenEdit> seen;
};

// The document without a view: every change recorded for undo and told to its observers; and
// views that observe a document follow changes made by anyone.
class TestTextDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void applyTellsAndUndoes_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("after");
        QTest::newRow("insert") << 2 << 0 << "XY"
                                << "abXYc\nde";
        QTest::newRow("remove across a line break") << 2 << 3 << ""
                                                    << "abe";
        QTest::newRow("replace") << 1 << 1 << "\n"
                                 << "a\nc\nde";
        QTest::newRow("append") << 6 << 0 << "!"
                                << "abc\nde!";
    }
    void applyTellsAndUndoes()
    {
        QFETCH(int, position);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        QFETCH(QString, after);
        const QString before = QStringLiteral("abc\nde");
        TextDocument document;
        document.setPlainText(before);
        EditWatcher watcher(document);
        const QList<SeenEdit> *seen = &watcher.seen;

        document.apply(position, removed, inserted);
        QCOMPARE(document.plainText(), after);
        QCOMPARE(seen->size(), 1);
        QCOMPARE(seen->last().position, position);
        QCOMPARE(seen->last().removed, before.mid(position, removed));
        QCOMPARE(seen->last().inserted, inserted);
        QVERIFY(!seen->last().fromHistory);
        QVERIFY(document.canUndo());

        // An undo is the change the other way round, and tells it as a step of the history.
        document.undo();
        QCOMPARE(document.plainText(), before);
        QCOMPARE(seen->last().removed, inserted);
        QCOMPARE(seen->last().inserted, before.mid(position, removed));
        QVERIFY(seen->last().fromHistory);
        QVERIFY(!document.canUndo());
        document.redo();
        QCOMPARE(document.plainText(), after);
        QVERIFY(seen->last().fromHistory);
        QCOMPARE(seen->size(), 3);
    }

    void emptyChangeAndEmptyHistoryDoNothing()
    {
        TextDocument document;
        document.setPlainText(QStringLiteral("abc"));
        EditWatcher watcher(document);
        const QList<SeenEdit> *seen = &watcher.seen;
        document.apply(1, 0, {});
        document.undo();
        document.redo();
        QVERIFY(seen->isEmpty());
        QVERIFY(!document.canUndo());
    }

    void typingMergesIntoOneStep()
    {
        TextDocument document;
        for (const QString &typed : {QStringLiteral("a"), QStringLiteral("b")})
            document.apply(document.store().length(), 0, typed, UndoHistory::Merge::Typing);
        document.breakMerging();
        document.apply(2, 0, u"c", UndoHistory::Merge::Typing);
        document.undo();
        QCOMPARE(document.plainText(), QStringLiteral("ab"));
        document.undo();
        QCOMPARE(document.plainText(), QString());
    }

    void setPlainTextResetsTheHistory()
    {
        TextDocument document;
        document.apply(0, 0, u"old text");
        QSignalSpy reset(&document, &TextDocument::reset);
        document.setPlainText(QStringLiteral("new"));
        QCOMPARE(reset.size(), 1);
        QCOMPARE(reset.first().first().toInt(), 8);
        QVERIFY(!document.canUndo());
        QCOMPARE(document.store().lineCount(), 1);
    }

    void undoCanBeTurnedOff()
    {
        TextDocument document;
        document.apply(0, 0, u"kept");
        QSignalSpy cleared(&document, &TextDocument::undoCleared);
        document.setUndoEnabled(false);
        QCOMPARE(cleared.size(), 1);
        QVERIFY(!document.canUndo());
        document.apply(4, 0, u" more");
        QVERIFY(!document.canUndo());
        document.undo();
        QCOMPARE(document.plainText(), QStringLiteral("kept more"));
    }

    // A change made on the document, not through the view, moves the view's caret with the
    // text; an undo on the document puts it after the restored text and tells the view's own
    // observers, as an undo in the view does.
    void viewFollowsTheDocument()
    {
        TextDocument document;
        document.setPlainText(QStringLiteral("one two"));
        EditorView view(&document);
        EditorView other(&document);
        QCOMPARE(&view.document(), &document);
        view.moveCaret(4);
        QSignalSpy changes(&view, &EditorView::contentsChange);
        QSignalSpy undoAvailable(&view, &EditorView::undoAvailable);

        document.apply(0, 0, u"and ");
        QCOMPARE(view.plainText(), QStringLiteral("and one two"));
        QCOMPARE(view.position(), 8);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first(), (QVariantList{0, 0, 4}));
        QCOMPARE(undoAvailable.size(), 1);

        // A change typed into one view moves the other's caret too.
        other.moveCaret(0);
        other.replaceSelection(u">");
        QCOMPARE(view.position(), 9);

        view.undo();
        QCOMPARE(document.plainText(), QStringLiteral("and one two"));
        QCOMPARE(view.position(), 0);
        document.clearUndo();
        QVERIFY(!view.isUndoAvailable());
        QCOMPARE(undoAvailable.last().first().toBool(), false);
    }

    // A view of its own keeps working alone, as every view did before documents were shared.
    void viewOwnsADocumentByDefault()
    {
        EditorView view;
        view.setPlainText(QStringLiteral("abc"));
        QCOMPARE(view.document().plainText(), QStringLiteral("abc"));
        view.moveCaret(3);
        view.replaceSelection(u"d");
        QCOMPARE(view.document().plainText(), QStringLiteral("abcd"));
        QVERIFY(view.document().canUndo());
    }
};

QTEST_MAIN(TestTextDocument)
#include "tst_textdocument.moc"
