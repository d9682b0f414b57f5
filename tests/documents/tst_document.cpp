#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/TextBox.h"

#include "TestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

// A file's document without a widget: its Dirty flag kept in the document table's slot and set
// by any change of the text, its caption, its CR-LF text; and an editor window that shows what
// is done to its document without going through the window.
class TestDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { DocumentTable::resetForTesting(); }

    void dirtyFollowsTheText_data()
    {
        QTest::addColumn<bool>("withSlot");
        QTest::newRow("in a slot") << true;
        QTest::newRow("without a slot") << false;
    }
    void dirtyFollowsTheText()
    {
        QFETCH(bool, withSlot);
        Document document;
        const DocumentSlot slot = DocumentTable::allocateDocumentSlot();
        if (withSlot)
            document.setSlot(slot);
        QCOMPARE(document.slot(), withSlot ? slot : 0);
        QSignalSpy dirtySet(&document, &Document::dirtySet);

        document.setPlainText(QStringLiteral("class A {}"));
        QCOMPARE(document.isDirty(), withSlot);
        QCOMPARE(DocumentTable::state(slot).dirty, withSlot);
        document.setDirty(false);
        QVERIFY(!document.isDirty());
        document.apply(0, 0, u"public ");
        QCOMPARE(document.isDirty(), withSlot);
        QCOMPARE(DocumentTable::state(slot).dirty, withSlot);
        document.undo();
        QCOMPARE(document.isDirty(), withSlot);
        // Told every time, so a window shows the flag whichever way it was set.
        QCOMPARE(dirtySet.size(), 4);
        QCOMPARE(dirtySet.at(1).first().toBool(), false);
    }

    // A slot of a table emptied since (a test's fresh run) is no slot.
    void slotBeyondTheTableIsNone()
    {
        Document document;
        document.setSlot(DocumentTable::allocateDocumentSlot());
        DocumentTable::resetForTesting();
        QCOMPARE(document.slot(), 0);
        QVERIFY(!document.isDirty());
    }

    void captionAndText()
    {
        Document document;
        QSignalSpy captionChanged(&document, &Document::captionChanged);
        document.setCaption(QStringLiteral("/tmp/A.java"));
        QCOMPARE(document.caption(), QStringLiteral("/tmp/A.java"));
        QCOMPARE(captionChanged.size(), 1);
        QCOMPARE(captionChanged.first().first().toString(), QStringLiteral("/tmp/A.java"));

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
        document.setCaption(QStringLiteral("Untitled:1"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Untitled:1"));
        QCOMPARE(window.caption(), QStringLiteral("Untitled:1"));

        auto *modified = window.findChild<QLabel *>(QStringLiteral("modifiedPanel"));
        QVERIFY(modified->text().isEmpty());
        document.apply(0, 0, u"class A {}");
        QCOMPARE(window.textBox()->plainText(), QStringLiteral("class A {}"));
        QVERIFY(window.isDirty());
        QCOMPARE(modified->text(), QStringLiteral("Modified"));
        document.setDirty(false);
        QVERIFY(modified->text().isEmpty());
    }
};

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
