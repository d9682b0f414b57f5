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

    // The clean mark: the text as last loaded or saved, which undo and redo come back to. Each
    // letter is a step ("t" types a character, "s" saves, "u" undoes, "r" redoes, "p" replaces
    // the whole text, "c" empties the history, "o" stops keeping changes for undo); `clean`
    // says after each whether the text is clean.
    void cleanMark_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("clean");
        QTest::newRow("typing undone") << "tu"
                                       << "FT";
        QTest::newRow("undo past a save and redo") << "tsur"
                                                   << "FTFT";
        QTest::newRow("typing after a save is a step of its own") << "ttstu"
                                                                  << "FFTFT";
        QTest::newRow("the mark goes with the steps dropped") << "tsutur"
                                                              << "FTFFFF";
        QTest::newRow("replaced text is clean once saved") << "ps"
                                                           << "FT";
        QTest::newRow("an emptied history keeps a clean text clean") << "tsc"
                                                                     << "FTT";
        QTest::newRow("an emptied history away from the mark") << "tsuc"
                                                               << "FTFF";
        QTest::newRow("changes not kept for undo") << "ot"
                                                   << "TF";
    }
    void cleanMark()
    {
        QFETCH(QString, steps);
        QFETCH(QString, clean);
        TextDocument document;
        QVERIFY(document.isClean()); // a new document has nothing to save
        QSignalSpy changes(&document, &TextDocument::cleanChanged);
        QList<bool> expectedChanges;
        bool was = true;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            switch (steps[i].unicode()) {
            case 't':
                document.apply(document.store().length(), 0, u"x", UndoHistory::Merge::Typing);
                break;
            case 's':
                document.markClean();
                break;
            case 'u':
                document.undo();
                break;
            case 'r':
                document.redo();
                break;
            case 'p':
                document.setPlainText(QStringLiteral("new"));
                break;
            case 'c':
                document.clearUndo();
                break;
            default:
                document.setUndoEnabled(false);
                break;
            }
            const bool now = clean[i] == u'T';
            QVERIFY2(document.isClean() == now, qPrintable(steps.left(i + 1)));
            if (now != was)
                expectedChanges.append(now);
            was = now;
        }
        QList<bool> told;
        for (const QList<QVariant> &change : changes)
            told.append(change.first().toBool());
        QCOMPARE(told, expectedChanges);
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
