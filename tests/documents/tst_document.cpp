#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"

#include "TestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

// A file's document without a widget: whether it is modified, told only when that changes;
// the file it belongs to, from which its caption follows; its CR-LF text; and an editor window
// that shows what is done to its document without going through the window.
class TestDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { DocumentTable::resetForTesting(); }

    // Each letter is a step: "p" replaces the whole text (a load), "s" marks the text as the
    // file's (a save), "t" types a character, "u" undoes, "r" redoes, "m" marks it modified (a
    // change kept against the file's). `modified` says after each whether the document is
    // modified; modifiedChanged is sent exactly when that changes.
    void modifiedState_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("modified");
        QTest::newRow("load") << "ps"
                              << "TF";
        QTest::newRow("typing after a save") << "pstt"
                                             << "TFTT";
        QTest::newRow("marked modified twice") << "mm"
                                               << "TT";
        QTest::newRow("saved twice") << "tss"
                                     << "TFF";
        QTest::newRow("undo back to the text as loaded") << "pstu"
                                                         << "TFTF";
        QTest::newRow("undo past a save, redo back to it") << "psttsuur"
                                                           << "TFTTFTTF";
        QTest::newRow("typed and undone in a new document") << "tu"
                                                            << "TF";
        QTest::newRow("a change after undo loses the saved text") << "pststuut"
                                                                  << "TFTFTFTT";
        QTest::newRow("marked modified survives undo") << "pstmu"
                                                       << "TFTTT";
        QTest::newRow("a save ends the mark") << "pstmsu"
                                              << "TFTTFT";
        QTest::newRow("a load after a save") << "pstsp"
                                             << "TFTFT";
    }
    void modifiedState()
    {
        QFETCH(QString, steps);
        QFETCH(QString, modified);
        Document document;
        QVERIFY(!document.isModified());
        QSignalSpy changes(&document, &Document::modifiedChanged);
        QList<bool> expectedChanges;
        bool was = false;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            switch (steps[i].unicode()) {
            case 'p':
                document.setPlainText(QStringLiteral("class A {}"));
                break;
            case 's':
                document.setModified(false);
                break;
            case 't':
                document.apply(document.store().length(), 0, u"x", UndoHistory::Merge::Typing);
                break;
            case 'u':
                document.undo();
                break;
            case 'r':
                document.redo();
                break;
            default:
                document.setModified(true);
                break;
            }
            const bool now = modified[i] == u'T';
            QVERIFY2(document.isModified() == now, qPrintable(steps.left(i + 1)));
            if (now != was)
                expectedChanges.append(now);
            was = now;
        }
        QList<bool> told;
        for (const QList<QVariant> &change : changes)
            told.append(change.first().toBool());
        QCOMPARE(told, expectedChanges);
    }

    // A slot of a table emptied since (a test's fresh run) is no slot.
    void slotBeyondTheTableIsNone()
    {
        Document document;
        document.setSlot(DocumentTable::allocateDocumentSlot());
        DocumentTable::resetForTesting();
        QCOMPARE(document.slot(), 0);
    }

    // The caption is what the document's file makes it: "Untitled:" and the slot until the
    // document has a file, then the file's path; it is told when it changes.
    void captionFollowsTheFile()
    {
        Document document;
        QSignalSpy captionChanged(&document, &Document::captionChanged);
        QVERIFY(document.isUntitled());
        document.setSlot(3);
        QCOMPARE(document.caption(), QStringLiteral("Untitled:3"));
        document.setFilePath(QStringLiteral("/tmp/A.java"));
        QVERIFY(!document.isUntitled());
        QCOMPARE(document.filePath(), QStringLiteral("/tmp/A.java"));
        QCOMPARE(document.caption(), QStringLiteral("/tmp/A.java"));
        document.setFilePath(QStringLiteral("/tmp/A.java"));
        document.setSlot(0); // the slot of a titled document is not in its caption
        QCOMPARE(captionChanged.size(), 2);
        QCOMPARE(captionChanged.at(0).first().toString(), QStringLiteral("Untitled:3"));
        QCOMPARE(captionChanged.at(1).first().toString(), QStringLiteral("/tmp/A.java"));

        document.setPlainText(QStringLiteral("a\n\nb\n"));
        QCOMPARE(document.text(), QStringLiteral("a\r\n\r\nb\r\n"));
    }

    // The window follows its document: the title is the caption and the status bar marks a
    // change made to the document directly.
    void windowShowsItsDocument()
    {
        const TestEnvironment environment;
        EditorWindow window;
        Document &document = window.document();
        document.setSlot(DocumentTable::allocateDocumentSlot());
        QCOMPARE(window.windowTitle(), QStringLiteral("Untitled:1"));
        QCOMPARE(window.caption(), QStringLiteral("Untitled:1"));
        document.setFilePath(QStringLiteral("/src/A.java"));
        QCOMPARE(window.windowTitle(), QStringLiteral("/src/A.java"));

        auto *modified = window.findChild<QLabel *>(QStringLiteral("modifiedPanel"));
        QVERIFY(modified->text().isEmpty());
        document.apply(0, 0, u"class A {}");
        QCOMPARE(window.textBox()->plainText(), QStringLiteral("class A {}"));
        QVERIFY(document.isModified());
        QCOMPARE(modified->text(), QStringLiteral("Modified"));
        document.setModified(false);
        QVERIFY(modified->text().isEmpty());
    }
};

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
