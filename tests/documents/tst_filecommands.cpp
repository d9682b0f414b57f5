#include "TestSupport.h"

#include "app/Commands.h"
#include "app/MainFrame.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentWindows.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/RecentFiles.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <limits>
#include <memory>

#include <sys/resource.h>

namespace {

QByteArray bytes(const char *data, qsizetype size)
{
    return QByteArray(data, size);
}
#define BYTES(literal) bytes(literal, sizeof(literal) - 1)

// The dialog answers from a list, one per showing, and remembers how it was set up.
struct DialogScript {
    QList<std::optional<QString>> answers;
    struct Shown {
        FileDialog::Mode mode;
        QString initialFolder;
        QString fileName;
    };
    QList<Shown> shown;
};

void answerDialogs(const std::shared_ptr<DialogScript> &script)
{
    FileDialog::setTestHandler([script](const FileDialog &dialog, FileDialog::Mode mode) {
        script->shown.append({mode, dialog.initialFolder(), dialog.fileName()});
        return script->answers.isEmpty() ? std::nullopt : script->answers.takeFirst();
    });
}

QStringList askedTexts()
{
    QStringList texts;
    for (const Messages::Asked &asked : Messages::takeAsked())
        texts.append(asked.text);
    return texts;
}

// A drop as the window system delivers it: it reaches a widget that accepted the drag.
bool dropOn(QWidget *widget, const QMimeData &data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return true;
}

void closeAll()
{
    for (EditorWindow *window : DocumentTable::openWindows())
        window->closeAgreed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Limits this process's address space to what it uses now and `more` bytes, for the length
// of a case: allocations beyond that fail, as they do when memory runs out.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(qint64 more)
    {
        ::getrlimit(RLIMIT_AS, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = rlim_t(usedAddressSpace() + more);
        ::setrlimit(RLIMIT_AS, &limit);
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &m_old); }

private:
    static qint64 usedAddressSpace()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmSize:"))
                return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
        return 0;
    }
    rlimit m_old{};
};

} // namespace

class TestFileCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<TestFrame> m_frame;

    EditorWindow *active() const { return m_frame->frame().activeDocument(); }
    QString scratchPath(const QString &name) const { return m_env->scratch() + u'/' + name; }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_frame = std::make_unique<TestFrame>();
        Messages::takeAsked();
    }
    void cleanup()
    {
        m_frame.reset();
        m_env.reset();
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("CR-LF file")
            << BYTES("class A {\r\n}\r\n") << QStringLiteral("class A {\r\n}")
            << BYTES("class A {\r\n}\r\n");
        QTest::newRow("LF file") << BYTES("a\nb\n") << QStringLiteral("a\r\nb") << BYTES("a\nb\n");
        QTest::newRow("LF file without a final LF")
            << BYTES("a\nb") << QStringLiteral("a\r\nb") << BYTES("a\nb");
        QTest::newRow("LF file, empty last line")
            << BYTES("a\n\n") << QStringLiteral("a\r\n") << BYTES("a\n\n");
        QTest::newRow("only an LF") << BYTES("\n") << QString() << BYTES("\n");
        QTest::newRow("CR-LF and LF mixed")
            << BYTES("a\r\nb\n") << QStringLiteral("a\r\nb\r\n") << BYTES("a\r\nb\r\n\r\n");
        QTest::newRow("lone CR at the end")
            << BYTES("x\r") << QStringLiteral("x\r\n") << BYTES("x\r\n\r\n");
        QTest::newRow("LF first") << BYTES("\nx\r\n") << QStringLiteral("\r\nx")
                                  << BYTES("\r\nx\r\n");
        QTest::newRow("no final line break") << BYTES("x") << QStringLiteral("x") << BYTES("x\r\n");
        QTest::newRow("empty file") << QByteArray() << QString() << BYTES("\r\n");
        QTest::newRow("windows-1252 bytes")
            << BYTES("// caf\xE9 \x80 \xA0\r\nclass \xC4{}\r\n")
            << QStringLiteral(u"// caf\xDCE9 \xDC80 \xDCA0\r\nclass \xDCC4{}")
            << BYTES("// caf\xE9 \x80 \xA0\r\nclass \xC4{}\r\n");
        QTest::newRow("NUL bytes")
            << BYTES("a\0b\r\n\0\r\n") << QString::fromUtf16(u"a\0b\r\n\0", 6)
            << BYTES("a\0b\r\n\0\r\n");
        QTest::newRow("invalid UTF-8")
            << BYTES("\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xFE\xE2\x82\r\n")
            << QStringLiteral(
                   u"\xDCC0\xDCAF \xDCED\xDCA0\xDC80 \xDCF4\xDC90\xDC80\xDC80 \xDCFE\xDCE2\xDC82")
            << BYTES("\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xFE\xE2\x82\r\n");
        QTest::newRow("separators and no-break space")
            << BYTES("a\xE2\x80\xA9"
                     "b\xE2\x80\xA8"
                     "c\xC2\xA0"
                     "d\xEF\xB7\x90\r\n")
            << QStringLiteral(u"a\xDCE2\xDC80\xDCA9"
                              "b\u2028c\u00A0d\xDCEF\xDCB7\xDC90")
            << BYTES("a\xE2\x80\xA9"
                     "b\xE2\x80\xA8"
                     "c\xC2\xA0"
                     "d\xEF\xB7\x90\r\n");
        QTest::newRow("byte order mark and emoji")
            << BYTES("\xEF\xBB\xBF\xF0\x9F\x98\x80\r\n") << QStringLiteral(u"\uFEFF😀")
            << BYTES("\xEF\xBB\xBF\xF0\x9F\x98\x80\r\n");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(QByteArray, saved);
        const QString path = scratchPath(QStringLiteral("Round Trip ä.java"));
        writeFile(path, file);

        // Loaded, saved, and loaded and saved again: the second cycle changes nothing.
        for (int cycle = 1; cycle <= 2; ++cycle) {
            openDocumentFile(path);
            EditorWindow *window = active();
            QVERIFY(window);
            QCOMPARE(window->caption(), path);
            QCOMPARE(window->textBox()->text(), shown);
            QVERIFY(!window->isDirty());
            QVERIFY(!window->textBox()->canUndo());
            // The caret starts at the top, and the loaded text is edited and undone like any.
            TextBox *box = window->textBox();
            QCOMPARE(box->selStart(), 0);
            QCOMPARE(box->selLength(), 0);
            QCOMPARE(window->findChild<QLabel *>(QStringLiteral("linePanel"))->text(),
                     QStringLiteral("Line 1"));
            box->setSelection(box->textLength(), 0);
            box->replaceSelection(QStringLiteral("\r\nz"));
            QVERIFY(window->isDirty());
            QCOMPARE(box->text(), shown + QStringLiteral("\r\nz"));
            QCOMPARE(box->caretLine(), box->lineCount());
            box->undo();
            QCOMPARE(box->text(), shown);
            QVERIFY(!box->canUndo());
            QVERIFY(saveActiveDocument());
            QCOMPARE(readFile(path), saved);
            QVERIFY(!window->isDirty());
            closeAll();
        }
        QCOMPARE(askedTexts(), QStringList());
    }

    // An edit of an LF file changes its bytes only where the edit is; a CR-LF file takes
    // CR-LF for the lines the edit adds.
    void editKeepsTheFilesLineBreaks_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("LF") << BYTES("class A {\n\tint x;\n}\n")
                            << BYTES("class A {\n\tint x;\n\tint y;\n}\n");
        QTest::newRow("LF, no final LF")
            << BYTES("class A {\n\tint x;\n}") << BYTES("class A {\n\tint x;\n\tint y;\n}");
        QTest::newRow("CR-LF") << BYTES("class A {\r\n\tint x;\r\n}\r\n")
                               << BYTES("class A {\r\n\tint x;\r\n\tint y;\r\n}\r\n");
    }
    void editKeepsTheFilesLineBreaks()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, saved);
        const QString path = scratchPath(QStringLiteral("A.java"));
        writeFile(path, file);
        openDocumentFile(path);
        TextBox *box = active()->textBox();
        box->setSelection(box->lineStartOffset(3), 0);
        box->replaceSelection(QStringLiteral("\tint y;\r\n"));
        QVERIFY(saveActiveDocument());
        QCOMPARE(readFile(path), saved);
        // Save As writes the other file the same way.
        const QString other = scratchPath(QStringLiteral("B.java"));
        auto script = std::make_shared<DialogScript>();
        script->answers = {other};
        answerDialogs(script);
        QVERIFY(saveActiveDocumentAs());
        QCOMPARE(readFile(other), saved);
    }

    // The undo history survives a save: undoing back to the text as saved reaches its clean
    // mark, and undo goes on past it. A load starts a fresh history, clean.
    void undoPastASave()
    {
        const QString path = scratchPath(QStringLiteral("A.java"));
        writeFile(path, "class A {}\r\n");
        openDocumentFile(path);
        EditorWindow *window = active();
        TextBox *box = window->textBox();
        const QString loaded = box->text();
        QVERIFY(window->document().isClean());
        QVERIFY(!box->canUndo());
        box->setSelection(0, 0);
        box->replaceSelection(QStringLiteral("// one\r\n"));
        QVERIFY(saveActiveDocument());
        QVERIFY(window->document().isClean());
        box->replaceSelection(QStringLiteral("// two\r\n"));
        QVERIFY(!window->document().isClean());
        box->undo();
        QCOMPARE(box->text(), QStringLiteral("// one\r\n") + loaded);
        QVERIFY(window->document().isClean());
        box->undo();
        QCOMPARE(box->text(), loaded);
        QVERIFY(!window->document().isClean());
        box->redo();
        QVERIFY(window->document().isClean());
    }

    // New files, and files without any line break, take the line breaks the options set.
    void newFileLineBreaks_data()
    {
        QTest::addColumn<bool>("lineFeeds");
        QTest::addColumn<QByteArray>("newSaved");
        QTest::addColumn<QByteArray>("unbrokenSaved");
        QTest::newRow("CR-LF") << false << BYTES("class A {\r\n}\r\n") << BYTES("x\r\ny\r\n");
        QTest::newRow("LF") << true << BYTES("class A {\n}\n") << BYTES("x\ny\n");
    }
    void newFileLineBreaks()
    {
        QFETCH(bool, lineFeeds);
        QFETCH(QByteArray, newSaved);
        QFETCH(QByteArray, unbrokenSaved);
        if (lineFeeds)
            Settings::NewFileLineFeeds.store(true);
        newDocument();
        active()->textBox()->setText(QStringLiteral("class A {\r\n}"));
        const QString path = scratchPath(QStringLiteral("A.java"));
        auto script = std::make_shared<DialogScript>();
        script->answers = {path};
        answerDialogs(script);
        QVERIFY(saveActiveDocument());
        QCOMPARE(readFile(path), newSaved);

        const QString unbroken = scratchPath(QStringLiteral("X.java"));
        writeFile(unbroken, "x");
        openDocumentFile(unbroken);
        active()->textBox()->setSelection(1, 0);
        active()->textBox()->replaceSelection(QStringLiteral("\r\ny"));
        QVERIFY(saveActiveDocument());
        QCOMPARE(readFile(unbroken), unbrokenSaved);
    }

    void openCommandLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("opens");
        QTest::newRow("65,000 bytes") << 65000 << true;
        QTest::newRow("65,001 bytes") << 65001 << false;
    }
    void openCommandLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, opens);
        const QString path = scratchPath(QStringLiteral("Big.java"));
        writeFile(path, QByteArray(size - 2, 'x') + "\r\n");
        auto script = std::make_shared<DialogScript>();
        script->answers = {path};
        m_frame->frame().openSaveDialog().setFileName(QStringLiteral("old name"));
        answerDialogs(script);

        openDocument();
        QCOMPARE(script->shown.size(), 1);
        QCOMPARE(script->shown[0].mode, FileDialog::Mode::Open);
        QCOMPARE(script->shown[0].fileName, QString());
        QCOMPARE(active() != nullptr, opens);
        QCOMPARE(askedTexts(), opens
                                   ? QStringList()
                                   : QStringList{QStringLiteral("The file is too large to open.")});

        // Every other way of opening has no limit.
        closeAll();
        openDroppedFiles({path});
        QVERIFY(active());
        QCOMPARE(active()->textBox()->textLength(), size - 2);
        QCOMPARE(RecentFiles::load(), QStringList{path});
    }

    // A file larger than a document can hold, or than the free memory can hold, is refused
    // with its size; no window opens, and every open window and the recent files stay as
    // they were.
    void fileTooLargeChangesNothing_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("memoryLimited");
        QTest::newRow("beyond what a document holds") << FileCommands::documentLimit + 1 << false;
        QTest::newRow("beyond the free memory") << qint64(400) * 1024 * 1024 << true;
    }
    void fileTooLargeChangesNothing()
    {
        QFETCH(qint64, size);
        QFETCH(bool, memoryLimited);
#if defined(__SANITIZE_ADDRESS__)
        if (memoryLimited)
            QSKIP("the address sanitizer reserves more address space than the limit allows");
#endif
        // Sparse: the file takes no room on disk.
        const QString path = scratchPath(QStringLiteral("Huge.java"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(size));
        }
        const QString other = scratchPath(QStringLiteral("Other.java"));
        writeFile(other, "class Other {}\r\n");
        openDocumentFile(other);
        EditorWindow *kept = active();
        QVERIFY(kept);
        kept->textBox()->replaceSelection(QStringLiteral("unsaved "));
        const QString keptText = kept->textBox()->text();
        const QStringList recent = RecentFiles::load();

        {
            std::unique_ptr<AddressSpaceLimit> limit;
            if (memoryLimited)
                limit = std::make_unique<AddressSpaceLimit>(size / 2);
            openDocumentFile(path);
        }

        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        const QLocale numbers(QLocale::English);
        QVERIFY2(asked[0].text.startsWith(QStringLiteral("The file [") + path + u']') &&
                     asked[0].text.contains(numbers.toString(size) + QStringLiteral(" bytes")),
                 qPrintable(asked[0].text));
        QVERIFY2(memoryLimited ? asked[0].text.contains(u"memory")
                               : asked[0].text.contains(
                                     numbers.toString(qint64(std::numeric_limits<int>::max() / 2))),
                 qPrintable(asked[0].text));
        QCOMPARE(asked[0].icon, Messages::Icon::Exclamation);
        QCOMPARE(DocumentTable::openWindows().size(), 1);
        QCOMPARE(active(), kept);
        QCOMPARE(kept->textBox()->text(), keptText);
        QVERIFY(kept->isDirty());
        QCOMPARE(RecentFiles::load(), recent);
    }

    void alreadyOpenFileIsActivated()
    {
        const QString upper = scratchPath(QStringLiteral("Hello.java"));
        const QString lower = scratchPath(QStringLiteral("hello.java"));
        writeFile(upper, "class Hello {}\r\n");
        writeFile(lower, "class hello {}\r\n");
        openDocumentFile(upper);
        EditorWindow *first = active();
        first->textBox()->replaceSelection(QStringLiteral("// changed\r\n"));
        const QString edited = first->textBox()->text();

        // Another letter case names another file here.
        openDocumentFile(lower);
        QCOMPARE(DocumentTable::openWindows().size(), 2);
        QCOMPARE(active()->textBox()->text(), QStringLiteral("class hello {}"));

        openDocumentFile(upper);
        QCOMPARE(DocumentTable::openWindows().size(), 2);
        QCOMPARE(active(), first);
        QCOMPARE(first->textBox()->text(), edited);
        QVERIFY(first->isDirty());
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << QStringLiteral("Gone.java");
        QTest::newRow("folder") << QStringLiteral("Folder.java");
        QTest::newRow("blanks and quotes") << QStringLiteral("it's \"gone\" too.java");
        QTest::newRow("empty path") << QString();
    }
    void openFailures()
    {
        QFETCH(QString, name);
        QDir(m_env->scratch()).mkdir(QStringLiteral("Folder.java"));
        const QString path = name.isEmpty() ? QString() : scratchPath(name);
        const QString other1 = scratchPath(QStringLiteral("One.java"));
        const QString other2 = scratchPath(QStringLiteral("Two.java"));
        for (const QString &p : {other2, path, other1})
            addRecentFile(p);

        openDocumentFile(path);
        QCOMPARE(DocumentTable::openWindows().size(), 0);
        QCOMPARE(askedTexts(), QStringList{QStringLiteral("Error opening file: ") + path});
        QCOMPARE(RecentFiles::load(), (QStringList{other1, other2}));
    }

    void unreadableFile()
    {
        const QString path = scratchPath(QStringLiteral("Locked.java"));
        writeFile(path, "x");
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("this user reads every file");
        openDocumentFile(path);
        QCOMPARE(DocumentTable::openWindows().size(), 0);
        QCOMPARE(askedTexts(), QStringList{QStringLiteral("Error opening file: ") + path});
    }

    void saveAsProposal_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("titled") << "/src/My App/Main.java"
                                << "class Other {"
                                << "/src/My App/Main.java";
        QTest::newRow("class declared") << "Untitled:1"
                                        << "public class Foo {\r\n}"
                                        << "Foo.java";
        QTest::newRow("no class") << "Untitled:3"
                                  << "interface Shape {}"
                                  << "untitled.java";
        QTest::newRow("empty") << "Untitled:1"
                               << ""
                               << "untitled.java";
    }
    void saveAsProposal()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, proposal);
        QCOMPARE(FileCommands::saveAsProposal(caption, text), proposal);
    }

    void saveAsDialogStart_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("class name starts in the default folder") << "Untitled:1"
                                                                 << "public class Foo {"
                                                                 << ""
                                                                 << "Foo.java";
        QTest::newRow("untitled keeps the last folder") << "Untitled:1"
                                                        << "// nothing yet"
                                                        << "/last/folder/"
                                                        << "untitled.java";
        QTest::newRow("titled starts in its own folder") << "/home/ann/src/Main.java"
                                                         << "class Main {"
                                                         << "/home/ann/src/"
                                                         << "Main.java";
    }
    void saveAsDialogStart()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        m_frame->newDocument(text, caption);
        m_frame->frame().openSaveDialog().setInitialFolder(QStringLiteral("/last/folder/"));
        auto script = std::make_shared<DialogScript>();
        answerDialogs(script);

        QVERIFY(!saveActiveDocumentAs());
        QCOMPARE(script->shown.size(), 1);
        QCOMPARE(script->shown[0].mode, FileDialog::Mode::Save);
        QCOMPARE(script->shown[0].initialFolder, folder);
        QCOMPARE(script->shown[0].fileName, fileName);
        QCOMPARE(active()->caption(), caption);
    }

    void replaceQuestion_data()
    {
        QTest::addColumn<QString>("caption");    // of the active document; "@" = the existing file
        QTest::addColumn<bool>("openElsewhere"); // the existing file open in another window
        QTest::addColumn<QList<int>>("answers"); // to the replace question, in turn
        QTest::addColumn<int>("dialogs");        // how often the Save dialog shows
        QTest::addColumn<QString>("savedAs");    // "@" existing, "new" the second name, "" none
        QTest::addColumn<QString>("message");    // the last message, if any besides questions
        const QString openMessage = QStringLiteral("The file you want to replace is currently "
                                                   "open.\r\nPlease close the file and try again.");
        QTest::newRow("Yes replaces")
            << "Untitled:1" << false << QList<int>{QMessageBox::Yes} << 1 << "@"
            << "";
        QTest::newRow("No shows the dialog again")
            << "Untitled:1" << false << QList<int>{QMessageBox::No} << 2 << "new"
            << "";
        QTest::newRow("Cancel stops")
            << "Untitled:1" << false << QList<int>{QMessageBox::Cancel} << 1 << ""
            << "";
        QTest::newRow("open in another window")
            << "Untitled:1" << true << QList<int>{QMessageBox::Yes} << 1 << "" << openMessage;
        QTest::newRow("own name asks nothing") << "@" << false << QList<int>{} << 1 << "@"
                                               << "";
    }
    void replaceQuestion()
    {
        QFETCH(QString, caption);
        QFETCH(bool, openElsewhere);
        QFETCH(QList<int>, answers);
        QFETCH(int, dialogs);
        QFETCH(QString, savedAs);
        QFETCH(QString, message);
        const QString existing = scratchPath(QStringLiteral("Existing.java"));
        const QString second = scratchPath(QStringLiteral("Second.java"));
        writeFile(existing, "old\r\n");
        if (openElsewhere)
            openDocumentFile(existing);
        EditorWindow *window = m_frame->newDocument(QStringLiteral("class Existing {}"),
                                                    caption == u"@" ? existing : caption);
        window->textBox()->replaceSelection(QStringLiteral("// new\r\n"));
        Messages::takeAsked();
        for (int answer : answers)
            Messages::queueAnswer(QMessageBox::StandardButton(answer));
        auto script = std::make_shared<DialogScript>();
        script->answers = {existing, second};
        answerDialogs(script);

        const bool written = saveActiveDocumentAs();
        QCOMPARE(script->shown.size(), dialogs);
        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), answers.size() + (message.isEmpty() ? 0 : 1));
        for (qsizetype i = 0; i < answers.size(); ++i) {
            QCOMPARE(asked[i].text,
                     QStringLiteral("The file [") + existing +
                         QStringLiteral("] already exists.\r\nDo you want to replace it?"));
            QCOMPARE(asked[i].icon, Messages::Icon::Question);
            QCOMPARE(asked[i].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        }
        if (!message.isEmpty()) {
            QCOMPARE(asked.last().text, message);
            QCOMPARE(asked.last().icon, Messages::Icon::Exclamation);
        }
        const QString expectedPath = savedAs == u"@"     ? existing
                                     : savedAs == u"new" ? second
                                                         : QString();
        QCOMPARE(written, !expectedPath.isEmpty());
        const QByteArray newContent = "// new\r\nclass Existing {}\r\n";
        QCOMPARE(readFile(existing), expectedPath == existing ? newContent : QByteArray("old\r\n"));
        if (expectedPath == second)
            QCOMPARE(readFile(second), newContent);
        QCOMPARE(window->caption(),
                 expectedPath.isEmpty() ? (caption == u"@" ? existing : caption) : expectedPath);
        QCOMPARE(window->isDirty(), expectedPath.isEmpty());
        QCOMPARE(RecentFiles::load().value(0),
                 expectedPath.isEmpty() && !openElsewhere
                     ? QString()
                     : (expectedPath.isEmpty() ? existing : expectedPath));
    }

    void nameWithoutPointStaysUntitled()
    {
        const QString folder = scratchPath(QStringLiteral("plain"));
        QVERIFY(QDir().mkpath(folder));
        if (folder.contains(u'.'))
            QSKIP("the scratch folder's path has a point");
        const QString path = folder + QStringLiteral("/Notes");
        m_frame->newDocument(QStringLiteral("text"));
        auto script = std::make_shared<DialogScript>();
        script->answers = {path, std::nullopt};
        answerDialogs(script);

        QVERIFY(saveActiveDocument());
        QCOMPARE(readFile(path), QByteArray("text\r\n"));
        QCOMPARE(active()->caption(), path);
        // A caption without a point is no path: Save asks for a name again.
        QVERIFY(!saveActiveDocument());
        QCOMPARE(script->shown.size(), 2);
        QCOMPARE(script->shown[1].fileName, QStringLiteral("untitled.java"));
    }

    // Another window becomes active while the dialog is up (a second start hands over a
    // file): the save still writes the window it started from.
    void saveAsWritesTheWindowItStartedFrom()
    {
        EditorWindow *started = m_frame->newDocument(QStringLiteral("class Started {}"));
        started->textBox()->replaceSelection(QStringLiteral("// edited\r\n"));
        EditorWindow *other = m_frame->newDocument(QStringLiteral("class Other {}"));
        m_frame->frame().mdiArea()->setActiveSubWindow(started->subWindow());
        QCOMPARE(active(), started);
        const QString path = scratchPath(QStringLiteral("Started.java"));
        FileDialog::setTestHandler([&](const FileDialog &, FileDialog::Mode) {
            m_frame->frame().mdiArea()->setActiveSubWindow(other->subWindow());
            return std::optional<QString>(path);
        });

        QVERIFY(saveActiveDocumentAs());
        QCOMPARE(active(), other);
        QCOMPARE(readFile(path), QByteArray("// edited\r\nclass Started {}\r\n"));
        QCOMPARE(started->caption(), path);
        QVERIFY(!started->isDirty());
        QCOMPARE(other->caption().left(9), QStringLiteral("Untitled:"));
    }

    void failedWriteChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such folder") << QStringLiteral("missing/A.java") << false
                                        << QStringLiteral("Error #2 - No such file or directory");
        QTest::newRow("a folder of that name") << QStringLiteral("Folder.java") << true
                                               << QStringLiteral("Error #21 - Is a directory");
        // Too long a name to have a temporary twin beside it: the write fails after the file
        // was found, which is where a write in place would have emptied it.
        QTest::newRow("name too long for a twin")
            << QString(250, QLatin1Char('L')) + QStringLiteral(".java") << true
            << QStringLiteral("Error #36 - File name too long");
    }
    void failedWriteChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(QString, message);
        const QString path = scratchPath(name);
        QDir(m_env->scratch()).mkdir(QStringLiteral("Folder.java"));
        if (exists && !name.startsWith(u"Folder"))
            writeFile(path, "original\r\n");
        EditorWindow *window = m_frame->newDocument(QStringLiteral("old"), path);
        window->textBox()->replaceSelection(QStringLiteral("new "));
        const QByteArray storeBefore = readFile(SettingsStore::filePath());

        QVERIFY(!saveActiveDocument());
        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, message);
        QCOMPARE(asked[0].icon, Messages::Icon::Exclamation);
        QCOMPARE(window->caption(), path);
        QVERIFY(window->isDirty());
        QVERIFY(!window->document().isClean());
        QCOMPARE(readFile(SettingsStore::filePath()), storeBefore);
        if (exists && !name.startsWith(u"Folder"))
            QCOMPARE(readFile(path), QByteArray("original\r\n"));
        QCOMPARE(QDir(m_env->scratch()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
                 exists && !name.startsWith(u"Folder") ? 1 : 0);
    }

    void drops_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("workspace") << "workspace";
        QTest::newRow("toolbar") << "toolbar";
        QTest::newRow("editor window") << "window";
        QTest::newRow("text box") << "text";
        QTest::newRow("status bar") << "status";
    }
    void drops()
    {
        QFETCH(QString, target);
        const QString java = scratchPath(QStringLiteral("A.java"));
        const QString text = scratchPath(QStringLiteral("b.txt"));
        const QString upper = scratchPath(QStringLiteral("C.JAVA"));
        for (const QString &p : {java, text, upper})
            writeFile(p, "x\r\n");
        EditorWindow *window = m_frame->newDocument(QStringLiteral("kept"));
        QWidget *widget = target == u"workspace" ? m_frame->frame().mdiArea()->viewport()
                          : target == u"toolbar"
                              ? m_frame->frame().findChild<QToolBar *>(QStringLiteral("Toolbar"))
                          : target == u"window" ? static_cast<QWidget *>(window)
                          : target == u"text"   ? window->textBox()->viewport()
                                                : window->statusBar();
        QVERIFY(widget);

        QMimeData textOnly;
        textOnly.setText(QStringLiteral("dropped text"));
        QVERIFY(!dropOn(widget, textOnly));
        QCOMPARE(window->textBox()->text(), QStringLiteral("kept"));

        QMimeData files;
        files.setUrls(
            {QUrl::fromLocalFile(text), QUrl::fromLocalFile(java), QUrl::fromLocalFile(upper)});
        QVERIFY(dropOn(widget, files));
        QCOMPARE(askedTexts(),
                 (QStringList{QStringLiteral("Invalid file type: [") + text + u']',
                              QStringLiteral("Invalid file type: [") + upper + u']'}));
        QCOMPARE(DocumentTable::openWindows().size(), 2);
        QCOMPARE(active()->caption(), java);
        QCOMPARE(window->textBox()->text(), QStringLiteral("kept"));
    }
};

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
