#include "TestSupport.h"

#include "app/MainFrame.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/EditorWindow.h"
#include "documents/ExternalChanges.h"
#include "documents/FileCommands.h"
#include "documents/TextBox.h"
#include "ui/Messages.h"

#include <QFile>
#include <QTest>

#include <memory>

#include <unistd.h>

namespace {

const QString reloadQuestion = QStringLiteral(
    "The file [%1] has been changed by another program.\r\nDo you want to reload it? "
    "Reloading can be undone.");
const QString deletedMessage =
    QStringLiteral("The file [%1] has been deleted by another program.\r\nIts text stays in "
                   "this window until you save or close it.");
const QString saveQuestion =
    QStringLiteral("The file [%1] has been changed by another program since it was opened or saved "
                   "here.\r\nDo you want to replace it with your text?");

// What other programs do to a file: write it where it is, replace it by a rename (as sed -i and
// many formatters do), delete it, delete it and write it again (a checkout), or touch it.
void changeElsewhere(const QString &how, const QString &path, const QByteArray &bytes)
{
    if (how == u"in place") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    } else if (how == u"by rename") {
        const QString twin = path + QStringLiteral(".new");
        writeFile(twin, bytes);
        QCOMPARE(::rename(QFile::encodeName(twin).constData(), QFile::encodeName(path).constData()),
                 0);
    } else if (how == u"deleted") {
        QVERIFY(QFile::remove(path));
    } else if (how == u"deleted and written") {
        QVERIFY(QFile::remove(path));
        writeFile(path, bytes);
    } else if (how == u"touched") {
        const QByteArray old = readFile(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(old);
        file.close();
        // A later modification time whatever the clock's step.
        QFile touched(path);
        QVERIFY(touched.open(QIODevice::ReadWrite));
        QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                    QFileDevice::FileModificationTime));
    }
}

} // namespace

// A file changed, replaced or deleted by another program while it is open: the window says so
// when it is active, offers to reload (one undoable change) or to keep its text, and a save
// asks before it overwrites such a change. The program's own saves are never reported.
class TestExternalChanges : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<TestFrame> m_frame;
    QString m_path;

    EditorWindow *openFile(const QByteArray &bytes = "class A {}\n")
    {
        m_path = m_env->scratchFile(QStringLiteral("A.java"), bytes);
        EditorWindow *window = openDocumentFile(m_path);
        Messages::takeAsked();
        return window;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_frame = std::make_unique<TestFrame>();
    }
    void cleanup()
    {
        m_frame.reset();
        m_env.reset();
    }

    void changedWhileOpen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("edited");    // the window has unsaved changes
        QTest::addColumn<QString>("answer"); // "reload", "keep", or "" when nothing is asked
        QTest::newRow("in place, reload") << "in place" << false << "reload";
        QTest::newRow("in place, keep") << "in place" << false << "keep";
        QTest::newRow("edited, reload") << "in place" << true << "reload";
        QTest::newRow("edited, keep") << "in place" << true << "keep";
        QTest::newRow("by rename, reload") << "by rename" << false << "reload";
        QTest::newRow("deleted and written, keep") << "deleted and written" << false << "keep";
        QTest::newRow("touched, same text") << "touched" << false << "";
        QTest::newRow("touched, edited") << "touched" << true << "keep";
        QTest::newRow("deleted") << "deleted" << false << "";
        QTest::newRow("deleted, edited") << "deleted" << true << "";
    }
    void changedWhileOpen()
    {
        QFETCH(QString, how);
        QFETCH(bool, edited);
        QFETCH(QString, answer);
        EditorWindow *window = openFile();
        Document &document = window->document();
        TextBox *box = window->textBox();
        if (edited)
            box->replaceSelection(QStringLiteral("// mine\r\n"));
        const QString before = box->text();
        const QByteArray theirs = "// theirs\nclass A {\n}\n";
        changeElsewhere(how, m_path, theirs);

        if (answer == u"keep")
            Messages::queueAnswer(QMessageBox::No);
        ExternalChanges::askAboutChanges(*window);
        const QList<Messages::Asked> asked = Messages::takeAsked();
        const bool deleted = how == u"deleted";
        QCOMPARE(asked.size(), answer.isEmpty() && !deleted ? 0 : 1);
        if (deleted) {
            QCOMPARE(asked[0].text, deletedMessage.arg(m_path));
            QCOMPARE(asked[0].buttons, QMessageBox::Ok);
        } else if (!answer.isEmpty()) {
            QCOMPARE(asked[0].text, reloadQuestion.arg(m_path));
            QCOMPARE(asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
            const Messages::ButtonTexts texts{{QMessageBox::Yes, QStringLiteral("&Reload")},
                                              {QMessageBox::No, QStringLiteral("&Keep my text")}};
            QCOMPARE(asked[0].buttonTexts, texts);
        }

        if (answer == u"reload") {
            QCOMPARE(box->text(), QStringLiteral("// theirs\r\nclass A {\r\n}"));
            QVERIFY(!document.isModified());
            // The reload is one change: undo brings back the text the window had.
            box->undo();
            QCOMPARE(box->text(), before);
            QVERIFY(document.isModified());
        } else {
            QCOMPARE(box->text(), before);
            QCOMPARE(document.isModified(), edited || deleted || answer == u"keep");
        }
        // Told once: the next activation asks nothing.
        ExternalChanges::askAboutChanges(*window);
        QCOMPARE(Messages::takeAsked().size(), 0);
    }

    // The watcher notices without waiting for an activation: the active window asks at once,
    // also after its file was replaced by a rename (the watch follows the new file under the
    // old name), and a file deleted elsewhere marks a window that is not active modified.
    void watcherNotices()
    {
        EditorWindow *window = openFile();
        m_frame->frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_frame->frame()));
        QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
        const QStringList changes{QStringLiteral("by rename"), QStringLiteral("in place"),
                                  QStringLiteral("in place")};
        for (qsizetype i = 0; i < changes.size(); ++i) {
            Messages::queueAnswer(QMessageBox::No);
            changeElsewhere(changes[i], m_path,
                            "class A { int x" + QByteArray::number(i) + "; }\n");
            // Gathered while waiting: the wait looks at its condition once more at the end.
            QList<Messages::Asked> asked;
            QTRY_VERIFY((asked += Messages::takeAsked(), !asked.isEmpty()));
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked[0].text, reloadQuestion.arg(m_path));
            QVERIFY(window->document().isModified());
            window->document().setModified(false);
        }

        m_frame->newDocument(); // the file's window is not the active one
        changeElsewhere(QStringLiteral("deleted"), m_path, {});
        QTRY_VERIFY(window->document().isModified());
        QCOMPARE(Messages::takeAsked().size(), 0); // told when it is next active
    }

    // Save compares the file with what the document last read or wrote, and asks before it
    // replaces another program's change; a file deleted elsewhere is written again.
    void saveAfterAChangeElsewhere_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer"); // to the question, if one is asked
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("writes");
        QTest::newRow("unchanged") << "" << 0 << false << true;
        QTest::newRow("in place, Yes") << "in place" << int(QMessageBox::Yes) << true << true;
        QTest::newRow("in place, No") << "in place" << int(QMessageBox::No) << true << false;
        QTest::newRow("by rename, No") << "by rename" << int(QMessageBox::No) << true << false;
        QTest::newRow("touched, Yes") << "touched" << int(QMessageBox::Yes) << true << true;
        QTest::newRow("deleted") << "deleted" << 0 << false << true;
    }
    void saveAfterAChangeElsewhere()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(bool, asks);
        QFETCH(bool, writes);
        EditorWindow *window = openFile();
        window->textBox()->replaceSelection(QStringLiteral("// mine\r\n"));
        const QByteArray theirs = "// theirs\n";
        changeElsewhere(how, m_path, theirs);
        const QByteArray onDisk = readFile(m_path);
        if (answer)
            Messages::queueAnswer(QMessageBox::StandardButton(answer));

        QCOMPARE(saveActiveDocument(), writes);
        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(asked[0].text, saveQuestion.arg(m_path));
            QCOMPARE(asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
        }
        QCOMPARE(readFile(m_path), writes ? QByteArray("// mine\nclass A {}\n") : onDisk);
        QCOMPARE(window->document().isModified(), !writes);

        // The program's own write is not another program's: saving again asks nothing, and
        // the watcher's report of it finds nothing to tell.
        if (writes) {
            window->textBox()->replaceSelection(QStringLiteral("// again\r\n"));
            QVERIFY(saveActiveDocument());
            QTest::qWait(ExternalChanges::settleMilliseconds * 3);
            ExternalChanges::askAboutChanges(*window);
            QCOMPARE(Messages::takeAsked().size(), 0);
            QVERIFY(!window->document().isModified());
        }
    }
};

QTEST_MAIN(TestExternalChanges)
#include "tst_externalchanges.moc"
