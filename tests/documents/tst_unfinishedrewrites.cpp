/*
 * Tests what happens when a file has a leftover copy from a save that was stopped partway. The
 * user is asked once, either at opening or before a save, and the answer decides which text is
 * shown, whether the save goes on, and whether a restored window opens. Each test makes a scratch
 * file, puts the copy beside it with leaveCopy and queues the message box answer through Messages.
 * It then checks the questions asked, the window's text and modified flag, the bytes on disk, and
 * whether the copy still exists.
 */
#include "TestSupport.h"

#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/SafeWrite.h"
#include "documents/TextBox.h"
#include "ui/Messages.h"

#include "app/MainFrame.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// A copy of `old` beside `file`, as a save stopped in the middle of rewriting it leaves one.
QString leaveCopy(const QString &file, const QByteArray &old)
{
    // The copy goes in the file's own directory, named by SafeWrite::twinName with the Copy kind,
    // so it sits where the code under test looks for it.
    const QFileInfo info(file);
    const QString copy = info.path() + u'/' +
                         SafeWrite::twinName(info.fileName(), u"t3St", SafeWrite::TwinKind::Copy);
    writeFile(copy, old);
    return copy;
}

// Builds the shared start of both questions, with the file's path and then the copy's path in
// square brackets; each test appends the question that differs between open and save.
QString stopped(const QString &file, const QString &copy)
{
    return QStringLiteral("Zephlyn was stopped while it saved [") + file +
           QStringLiteral("], and the file may be incomplete. A whole copy of the text it held "
                          "before was kept as [") +
           copy + QStringLiteral("].");
}

} // namespace

class TestUnfinishedRewrites : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    // Created after m_env in init and reset before it in cleanup, so the frame is torn down while
    // the environment still exists.
    std::unique_ptr<TestFrame> m_frame;

    // Tests check the result with QVERIFY before using it.
    EditorWindow *active() const { return m_frame->frame().activeDocument(); }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_frame = std::make_unique<TestFrame>();
        // Drains questions recorded before this test, so each later takeAsked sees only this
        // test's questions.
        Messages::takeAsked();
    }
    void cleanup()
    {
        m_frame.reset();
        m_env.reset();
    }

    // Opening the file asks whether to take the copy's text; either way the copy stays until
    // a save of the file has succeeded, and that save asks nothing more.
    void offeredAtOpen_data()
    {
        QTest::addColumn<bool>("takeCopy");
        QTest::newRow("the copy's text") << true;
        QTest::newRow("the file as it is") << false;
    }
    void offeredAtOpen()
    {
        QFETCH(bool, takeCopy);
        // The file holds the half-written text, with no closing brace and no line end.
        const QString file = m_env->scratchFile(QStringLiteral("Half.java"), "class Half { // new");
        const QString copy = leaveCopy(file, "class Half { // old\r\n}\r\n");

        // The answer must be queued before opening, because the question is asked inside
        // openDocumentFile.
        Messages::queueAnswer(takeCopy ? QMessageBox::Yes : QMessageBox::No);
        openDocumentFile(file);

        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text,
                 stopped(file, copy) + QStringLiteral("\r\nDo you want to open that "
                                                      "text instead of the file's?"));
        EditorWindow *window = active();
        QVERIFY(window);
        QCOMPARE(window->caption(), file);
        // Taking the copy shows its text without the last line end ("...}\r\n" becomes "...}") and
        // marks the document modified, since it differs from the file; declining leaves the file's
        // text unmodified.
        QCOMPARE(window->textBox()->text(), takeCopy ? QStringLiteral("class Half { // old\r\n}")
                                                     : QStringLiteral("class Half { // new"));
        QCOMPARE(window->document().isModified(), takeCopy);
        // The copy is kept whichever answer was given.
        QVERIFY(QFile::exists(copy));

        // This save must ask nothing, write the text with a "\r\n" appended, and only then remove
        // the copy.
        QVERIFY(saveDocument(*window));
        QCOMPARE(Messages::takeAsked().size(), 0);
        QCOMPARE(readFile(file), window->textBox()->text().toUtf8() + "\r\n");
        QVERIFY(!QFile::exists(copy));
    }

    // A copy found at a save is offered too: Yes opens its text in a window of its own before
    // the save goes on, No lets the save go on, Cancel keeps everything as it was.
    void offeredBeforeSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("restored in a window") << int(QMessageBox::Yes);
        QTest::newRow("not wanted") << int(QMessageBox::No);
        QTest::newRow("save cancelled") << int(QMessageBox::Cancel);
    }
    void offeredBeforeSave()
    {
        // Read as int because the column was declared int; cast back to a button for queueAnswer.
        QFETCH(int, answer);
        const QString file = m_env->scratchFile(QStringLiteral("Saved.java"), "class Saved {}\r\n");
        openDocumentFile(file);
        EditorWindow *window = active();
        QVERIFY(window);
        // The copy is made after opening, so opening asks nothing and the first question comes at
        // the save.
        const QString copy = leaveCopy(file, "class Saved { // old }\r\n");
        window->textBox()->setText(QStringLiteral("class Saved { // mine }"));

        Messages::queueAnswer(QMessageBox::StandardButton(answer));
        const bool saved = saveDocument(*window);

        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text,
                 stopped(file, copy) + QStringLiteral("\r\nDo you want to restore that text in a "
                                                      "new window before this save replaces the "
                                                      "file?"));
        // Only Cancel stops the save; Yes and No both write the edited text, so the file and the
        // copy's existence follow `saved`.
        QCOMPARE(saved, answer != QMessageBox::Cancel);
        QCOMPARE(readFile(file), saved ? QByteArray("class Saved { // mine }\r\n")
                                       : QByteArray("class Saved {}\r\n"));
        QCOMPARE(QFile::exists(copy), !saved);
        const QList<EditorWindow *> windows = DocumentTable::openWindows();
        QCOMPARE(windows.size(), answer == QMessageBox::Yes ? 2 : 1);
        if (answer == QMessageBox::Yes) {
            // The order of openWindows is not relied on: the restored window is whichever one is
            // not the original.
            EditorWindow *restored = windows[0] == window ? windows[1] : windows[0];
            // The restored text lives in an untitled, modified window, without the copy's last
            // line end.
            QVERIFY(restored->caption().startsWith(QStringLiteral("Untitled:")));
            QCOMPARE(restored->textBox()->text(), QStringLiteral("class Saved { // old }"));
            QVERIFY(restored->document().isModified());
        }
    }
};

QTEST_MAIN(TestUnfinishedRewrites)
#include "tst_unfinishedrewrites.moc"
