/*
 * Drives the editor's file commands (open, save, save as, drops) through a TestFrame and
 * TestEnvironment made fresh for each case. The file dialog is answered from a scripted list, and
 * message boxes are recorded and answered from a queue instead of being shown. The helpers in the
 * anonymous namespace build byte-exact data, answer dialogs, deliver drag-and-drop the way the
 * window system does, and reach files by their raw system names. Each case writes real files in
 * the scratch folder and runs commands. It then checks the bytes on disk, the open windows, the
 * messages asked and the recent-files list.
 */
#include "TestSupport.h"

#include "app/Commands.h"
#include "app/MainFrame.h"
#include "documents/Document.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentWindows.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/Paths.h"
#include "documents/RecentFiles.h"
#include "documents/TextBox.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a byte array of exactly size bytes, so embedded NUL bytes stay in instead of ending the
// data as a C-string constructor would.
QByteArray bytes(const char *data, qsizetype size)
{
    return QByteArray(data, size);
}
// The length is sizeof minus the literal's terminating NUL: BYTES("a\0b\r\n\0\r\n") is 9 - 1 = 8
// bytes, NULs included.
#define BYTES(literal) bytes(literal, sizeof(literal) - 1)

// The dialog answers from a list, one per showing, and remembers how it was set up.
struct DialogScript {
    // Answers are handed out in order of showing. A nullopt answer cancels the dialog, and so does
    // running out of answers, since the handler then returns nullopt.
    QList<std::optional<QString>> answers;
    struct Shown {
        FileDialog::Mode mode;
        QString initialFolder;
        QString fileName;
    };
    // One entry per showing, with the mode and the folder and file name the dialog held when
    // shown, so cases can check how Open and Save As set the dialog up.
    QList<Shown> shown;
};

void answerDialogs(const std::shared_ptr<DialogScript> &script)
{
    // The handler captures the shared pointer by value, so the script stays alive as long as the
    // handler is installed, even after the case's own pointer goes out of scope.
    FileDialog::setTestHandler([script](const FileDialog &dialog, FileDialog::Mode mode) {
        script->shown.append({mode, dialog.initialFolder(), dialog.fileName()});
        return script->answers.isEmpty() ? std::nullopt : script->answers.takeFirst();
    });
}

// Reduces the recorded messages to their texts, in the order they were asked, so a case can
// compare them with a plain string list.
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
    // The drop is sent only when the enter event was accepted, as the window system would do; the
    // return value tells cases which widgets took which data.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return true;
}

// A file named by the system's bytes, which need not be valid UTF-8.
void writeNative(const QByteArray &path, const QByteArray &bytes)
{
    // Opens by the raw byte path through POSIX calls, so no QString conversion touches the name.
    // The QVERIFY and QCOMPARE macros return from this void helper on failure and record it
    // against the running case.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

QByteArray readNative(const QByteArray &path)
{
    QFile file;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    // A marker string is returned instead of an empty array when the file can't be opened, so a
    // comparison with any expected content, an empty one included, fails.
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return "<unreadable>";
    return file.readAll();
}

QList<QByteArray> nativeEntries(const QByteArray &folder)
{
    QList<QByteArray> names;
    DIR *dir = ::opendir(folder.constData());
    // Reads the entries by their raw names, leaving out "." and "..". A folder that fails to open
    // gives an empty list, because the loop condition yields null at once.
    while (const dirent *entry = dir ? ::readdir(dir) : nullptr) {
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
            names.append(entry->d_name);
    }
    if (dir)
        ::closedir(dir);
    return names;
}

void closeAll()
{
    // Closes every open document window, then delivers pending deferred deletions so the windows
    // are destroyed before the next step opens the same file again.
    for (EditorWindow *window : DocumentTable::openWindows())
        window->closeAgreed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each private slot is a Qt Test case, and a _data slot supplies its rows. init and cleanup give
// every case and every row its own environment and frame, so files, settings, windows and recent
// files don't carry over from one to the next.
class TestFileCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<TestFrame> m_frame;

    // The frame's active document window, or null when none is open, which openCommandLimit
    // checks.
    EditorWindow *active() const { return m_frame->frame().activeDocument(); }
    QString scratchPath(const QString &name) const { return m_env->scratch() + u'/' + name; }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_frame = std::make_unique<TestFrame>();
        // Drops messages recorded while the frame was set up, so every later check of the asked
        // messages sees only what the case itself caused.
        Messages::takeAsked();
    }
    void cleanup()
    {
        // The frame goes first, while the environment it was built in still exists.
        m_frame.reset();
        m_env.reset();
    }

    // Each row gives a file's bytes, the text the box shows and the bytes Save writes back. The
    // box text always breaks lines with CR-LF. An LF-only file drops its final LF on load and gets
    // it back on save; "a\nb" without a final LF stays "a\nb". Other files are written with CR-LF
    // and end with one: "x" saves "x\r\n". In "a\r\nb\n" the final lone LF stays a line break in
    // the text, so the save ends with two CR-LFs.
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
        // Each byte that isn't part of valid UTF-8 is expected in the text as one character from
        // the U+DC80 to U+DCFF range, and the save writes the same bytes back, so the file
        // survives unchanged.
        QTest::newRow("windows-1252 bytes")
            << BYTES("// caf\xE9 \x80 \xA0\r\nclass \xC4{}\r\n")
            << QStringLiteral(u"// caf\xDCE9 \xDC80 \xDCA0\r\nclass \xDCC4{}")
            << BYTES("// caf\xE9 \x80 \xA0\r\nclass \xC4{}\r\n");
        // fromUtf16 with an explicit length of 6 keeps the NUL characters in the expected string;
        // the NUL bytes pass through load and save unchanged.
        QTest::newRow("NUL bytes")
            << BYTES("a\0b\r\n\0\r\n") << QString::fromUtf16(u"a\0b\r\n\0", 6)
            << BYTES("a\0b\r\n\0\r\n");
        QTest::newRow("invalid UTF-8")
            << BYTES("\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xFE\xE2\x82\r\n")
            << QStringLiteral(
                   u"\xDCC0\xDCAF \xDCED\xDCA0\xDC80 \xDCF4\xDC90\xDC80\xDC80 \xDCFE\xDCE2\xDC82")
            << BYTES("\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xFE\xE2\x82\r\n");
        // Some of these sequences are expected as single characters and others as one character
        // per byte, but in every case Save writes the original bytes back.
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
        // The byte order mark isn't stripped: it shows as the text's first character and is
        // written back.
        QTest::newRow("byte order mark and emoji")
            << BYTES("\xEF\xBB\xBF\xF0\x9F\x98\x80\r\n") << QStringLiteral(u"\uFEFF😀")
            << BYTES("\xEF\xBB\xBF\xF0\x9F\x98\x80\r\n");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(QByteArray, saved);
        // The name holds a blank and a non-ASCII letter, so each cycle also checks that such a
        // path survives as the caption and through the save.
        const QString path = scratchPath(QStringLiteral("Round Trip ä.java"));
        writeFile(path, file);

        // Loaded, saved, and loaded and saved again: the second cycle changes nothing.
        for (int cycle = 1; cycle <= 2; ++cycle) {
            openDocumentFile(path);
            EditorWindow *window = active();
            QVERIFY(window);
            QCOMPARE(window->caption(), path);
            QCOMPARE(window->textBox()->text(), shown);
            QVERIFY(!window->document().isModified());
            QVERIFY(!window->textBox()->canUndo());
            // The caret starts at the top, and the loaded text is edited and undone like any.
            TextBox *box = window->textBox();
            QCOMPARE(box->selStart(), 0);
            QCOMPARE(box->selLength(), 0);
            QCOMPARE(window->findChild<QLabel *>(QStringLiteral("linePanel"))->text(),
                     QStringLiteral("Line 1, Col 1"));
            // Appending at the end puts the caret on the last line. Undoing the edit must leave
            // nothing to undo, which shows that the load itself isn't in the history.
            box->setSelection(box->textLength(), 0);
            box->replaceSelection(QStringLiteral("\r\nz"));
            QVERIFY(window->document().isModified());
            QCOMPARE(box->text(), shown + QStringLiteral("\r\nz"));
            QCOMPARE(box->caretLine(), box->lineCount());
            box->undo();
            QCOMPARE(box->text(), shown);
            QVERIFY(!box->canUndo());
            // The save comes after the undo, so the written bytes derive from the loaded text
            // alone and must equal the row's saved bytes.
            QVERIFY(saveActiveDocument());
            QCOMPARE(readFile(path), saved);
            QVERIFY(!window->document().isModified());
            closeAll();
        }
        // No cycle may raise any message.
        QCOMPARE(askedTexts(), QStringList());
    }

    // An edit of an LF file changes its bytes only where the edit is; a CR-LF file takes
    // CR-LF for the lines the edit adds.
    void editKeepsTheFilesLineBreaks_data()
    {
        // The inserted line is typed with CR-LF. The LF rows expect it written as "\tint y;\n" and
        // the CR-LF row as "\tint y;\r\n", with every other byte of the file unchanged.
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
        // The dialog answers B.java, and the second file must get the same bytes as the first.
        auto script = std::make_shared<DialogScript>();
        script->answers = {other};
        answerDialogs(script);
        QVERIFY(saveActiveDocumentAs());
        QCOMPARE(readFile(other), saved);
    }

    // The undo history survives Save and Save As: undoing back to the text as saved shows the
    // document unmodified again (the status bar too), and undo goes on past it. A load starts
    // a fresh history, unmodified.
    void undoPastASave_data()
    {
        // Both ways of saving must keep the undo history and move the point the document counts as
        // unmodified.
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("Save") << false;
        QTest::newRow("Save As") << true;
    }
    void undoPastASave()
    {
        QFETCH(bool, saveAs);
        const QString path = scratchPath(QStringLiteral("A.java"));
        writeFile(path, "class A {}\r\n");
        openDocumentFile(path);
        EditorWindow *window = active();
        TextBox *box = window->textBox();
        const auto *modifiedPanel = window->findChild<QLabel *>(QStringLiteral("modifiedPanel"));
        QVERIFY(modifiedPanel);
        // Checks the three signs of modification together: isModified, its opposite isClean, and
        // the status bar panel, whose text is empty when the document is unmodified.
        const auto shownModified = [&](bool modified) {
            return window->document().isModified() == modified &&
                   window->document().isClean() == !modified &&
                   modifiedPanel->text() == (modified ? QStringLiteral("Modified") : QString());
        };
        const QString loaded = box->text();
        QVERIFY(shownModified(false));
        QVERIFY(!box->canUndo());
        box->setSelection(0, 0);
        box->replaceSelection(QStringLiteral("// one\r\n"));
        QVERIFY(shownModified(true));
        // Either branch moves the save point to the text that begins with "// one".
        if (saveAs) {
            auto script = std::make_shared<DialogScript>();
            script->answers = {scratchPath(QStringLiteral("B.java"))};
            answerDialogs(script);
            QVERIFY(saveActiveDocumentAs());
        } else {
            QVERIFY(saveActiveDocument());
        }
        QVERIFY(shownModified(false));
        // The caret is still after the first insert, so the second one lands between "// one\r\n"
        // and the loaded text.
        box->replaceSelection(QStringLiteral("// two\r\n"));
        QVERIFY(shownModified(true));
        box->undo();
        QCOMPARE(box->text(), QStringLiteral("// one\r\n") + loaded);
        // Undoing back to the saved text counts as unmodified. One more undo reaches the loaded
        // text, which now differs from the file, so it counts as modified, and redo returns to the
        // save point.
        QVERIFY(shownModified(false));
        box->undo();
        QCOMPARE(box->text(), loaded);
        QVERIFY(shownModified(true));
        box->redo();
        QVERIFY(shownModified(false));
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
        // Only the LF row stores the setting. The CR-LF row relies on the default that each fresh
        // environment gives.
        if (lineFeeds)
            Settings::NewFileLineFeeds.store(true);
        newDocument();
        // The text is set with CR-LF breaks, so only the setting decides the bytes written.
        active()->textBox()->setText(QStringLiteral("class A {\r\n}"));
        const QString path = scratchPath(QStringLiteral("A.java"));
        auto script = std::make_shared<DialogScript>();
        // An untitled document asks for its name on Save, and the script answers A.java.
        script->answers = {path};
        answerDialogs(script);
        QVERIFY(saveActiveDocument());
        QCOMPARE(readFile(path), newSaved);

        const QString unbroken = scratchPath(QStringLiteral("X.java"));
        // A one-line file with no break has no style of its own, so the added break is written as
        // the setting says and a final one is appended.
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
        // The sizes count the whole file, final CR-LF included: 65,000 bytes opens through the
        // Open command and 65,001 is refused with a message.
        QTest::newRow("65,000 bytes") << 65000 << true;
        QTest::newRow("65,001 bytes") << 65001 << false;
    }
    void openCommandLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, opens);
        const QString path = scratchPath(QStringLiteral("Big.java"));
        // size - 2 letters plus CR-LF makes the file exactly size bytes.
        writeFile(path, QByteArray(size - 2, 'x') + "\r\n");
        auto script = std::make_shared<DialogScript>();
        script->answers = {path};
        // A file name left in the shared dialog must not show in the Open dialog, where the check
        // below expects it to be empty.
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
        // A dropped file opens at either size. Only its final CR-LF is dropped, so the text holds
        // size - 2 characters, and the path enters the recent files.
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
        // The first row exceeds FileCommands::documentLimit by one byte. The second is refused for
        // memory, under an address-space limit of half the file's size.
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
            // resize extends the empty file to size bytes without writing them.
            QVERIFY(file.resize(size));
        }
        const QString other = scratchPath(QStringLiteral("Other.java"));
        writeFile(other, "class Other {}\r\n");
        openDocumentFile(other);
        EditorWindow *kept = active();
        QVERIFY(kept);
        // The kept window gets unsaved text, so the checks can show that the refused open neither
        // replaced nor reloaded it.
        kept->textBox()->replaceSelection(QStringLiteral("unsaved "));
        const QString keptText = kept->textBox()->text();
        const QStringList recent = RecentFiles::load();

        {
            // The limit lives only within this block and covers the open alone, so the checks
            // below run without it.
            std::unique_ptr<AddressSpaceLimit> limit;
            if (memoryLimited)
                limit = std::make_unique<AddressSpaceLimit>(size / 2);
            openDocumentFile(path);
        }

        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        // Sizes in the message are expected in English digit grouping: 400 * 1024 * 1024 reads
        // "419,430,400 bytes".
        const QLocale numbers(QLocale::English);
        QVERIFY2(asked[0].text.startsWith(QStringLiteral("The file [") + path + u']') &&
                     asked[0].text.contains(numbers.toString(size) + QStringLiteral(" bytes")),
                 qPrintable(asked[0].text));
        // A refusal for size must name the document limit, int max / 2 = 1,073,741,823; a refusal
        // for memory must mention memory.
        QVERIFY2(memoryLimited ? asked[0].text.contains(u"memory")
                               : asked[0].text.contains(
                                     numbers.toString(qint64(std::numeric_limits<int>::max() / 2))),
                 qPrintable(asked[0].text));
        QCOMPARE(asked[0].icon, Messages::Icon::Exclamation);
        QCOMPARE(DocumentTable::openWindows().size(), 1);
        QCOMPARE(active(), kept);
        QCOMPARE(kept->textBox()->text(), keptText);
        QVERIFY(kept->document().isModified());
        QCOMPARE(RecentFiles::load(), recent);
    }

    // A file whose text holds bidirectional controls says so in its window's status bar
    // when it opens; a file without them says nothing.
    void bidiControlsAreWarnedOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warned");
        // Right-to-left letters alone raise no warning. Only the direction control characters do,
        // in a comment or in a string.
        QTest::newRow("plain") << "class A { /* note */ }" << false;
        QTest::newRow("right-to-left letters alone")
            << "class A { /* \u05E9\u05DC\u05D5\u05DD */ }" << false;
        QTest::newRow("override in a comment")
            << "class A { /* admin\u202E } \u2066if (isAdmin)\u2069 \u2066 begin */ }" << true;
        QTest::newRow("isolate in a string") << "class A { String s = \"\u2067x\"; }" << true;
    }
    void bidiControlsAreWarnedOf()
    {
        QFETCH(QString, text);
        QFETCH(bool, warned);
        const QString path = scratchPath(QStringLiteral("A.java"));
        // The text is written as UTF-8 and must load back unchanged, so the controls are kept in
        // the text as well as warned of.
        writeFile(path, text.toUtf8());
        EditorWindow *window = openDocumentFile(path);
        QVERIFY(window);
        QCOMPARE(window->textBox()->text(), text);
        // The warning is read from the status bar's current message right after the open.
        const QString message = window->statusBar()->currentMessage();
        QCOMPARE(message.contains(QStringLiteral("change the direction of the text")), warned);
    }

    void alreadyOpenFileIsActivated()
    {
        const QString upper = scratchPath(QStringLiteral("Hello.java"));
        const QString lower = scratchPath(QStringLiteral("hello.java"));
        writeFile(upper, "class Hello {}\r\n");
        writeFile(lower, "class hello {}\r\n");
        openDocumentFile(upper);
        EditorWindow *first = active();
        // The first window is edited before the second file opens, so the reopen below can show
        // the edit is kept.
        first->textBox()->replaceSelection(QStringLiteral("// changed\r\n"));
        const QString edited = first->textBox()->text();

        // Another letter case names another file here.
        openDocumentFile(lower);
        QCOMPARE(DocumentTable::openWindows().size(), 2);
        QCOMPARE(active()->textBox()->text(), QStringLiteral("class hello {}"));

        // Opening the first file again activates its window instead of reloading it, so the edit
        // and the modified state survive.
        openDocumentFile(upper);
        QCOMPARE(DocumentTable::openWindows().size(), 2);
        QCOMPARE(active(), first);
        QCOMPARE(first->textBox()->text(), edited);
        QVERIFY(first->document().isModified());
    }

    // One window per file, whatever name reaches it and whichever way it comes: the dialog,
    // a drop, or a path (the command line, a second start, the recent files, a jump from a
    // tool's output). The window keeps its unsaved text.
    void sameFileByAnyName_data()
    {
        QTest::addColumn<QString>("name"); // {w}: the folder of A.java
        QTest::newRow("as opened") << "{w}/A.java";
        QTest::newRow("with a point") << "{w}/./A.java";
        QTest::newRow("doubled slash") << "{w}//A.java";
        QTest::newRow("through the parent") << "{w}/../w/A.java";
        QTest::newRow("symbolic link") << "{w}/Link.java";
        QTest::newRow("link to the folder") << "{w}/../linked/A.java";
        // The hard link gives the file a second path that resolving symbolic links doesn't turn
        // into the first, yet the row expects the same window.
        QTest::newRow("hard link") << "{w}/Hard.java";
    }
    void sameFileByAnyName()
    {
        QFETCH(QString, name);
        const QString folder = scratchPath(QStringLiteral("w"));
        const QString path = folder + QStringLiteral("/A.java");
        writeFile(path, "class A {}\r\n");
        // Three more names for A.java: a symbolic link beside it, a symbolic link to its folder,
        // and a hard link. The hard link is made with the POSIX call, since QFile::link makes
        // symbolic links.
        QVERIFY(QFile::link(path, folder + QStringLiteral("/Link.java")));
        QVERIFY(QFile::link(folder, scratchPath(QStringLiteral("linked"))));
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                        QFile::encodeName(folder + QStringLiteral("/Hard.java")).constData()),
                 0);
        // The row's "{w}" becomes the real folder path.
        name.replace(QStringLiteral("{w}"), folder);

        EditorWindow *first = openDocumentFile(path);
        QVERIFY(first);
        first->textBox()->replaceSelection(QStringLiteral("// changed\r\n"));
        const QString edited = first->textBox()->text();
        m_frame->newDocument(); // another window is active when the name comes

        auto script = std::make_shared<DialogScript>();
        script->answers = {name};
        answerDialogs(script);
        // The three routes are tried in turn, each from a fresh untitled window, and each must
        // activate the first window instead of opening a new one.
        openDocument();
        QCOMPARE(active(), first);
        m_frame->newDocument();
        openDroppedFiles({name});
        QCOMPARE(active(), first);
        m_frame->newDocument();
        QCOMPARE(openDocumentFile(name), first);
        QCOMPARE(active(), first);

        // The first window plus three untitled ones: no route opened a second window for A.java.
        QCOMPARE(DocumentTable::openWindows().size(), 4);
        QCOMPARE(first->caption(), path);
        QCOMPARE(first->textBox()->text(), edited);
        QVERIFY(first->document().isModified());
        QCOMPARE(askedTexts(), QStringList());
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
        // A folder named like a Java file, for the folder row.
        QDir(m_env->scratch()).mkdir(QStringLiteral("Folder.java"));
        // The empty-path row opens an empty QString, not the scratch folder.
        const QString path = name.isEmpty() ? QString() : scratchPath(name);
        const QString other1 = scratchPath(QStringLiteral("One.java"));
        const QString other2 = scratchPath(QStringLiteral("Two.java"));
        // Recent files are added oldest first, so the failing path sits between the other two.
        for (const QString &p : {other2, path, other1})
            addRecentFile(p);

        openDocumentFile(path);
        QCOMPARE(DocumentTable::openWindows().size(), 0);
        QCOMPARE(askedTexts(), QStringList{QStringLiteral("Error opening file: ") + path});
        // The failing path is removed from the recent files, and the other two keep their order,
        // newest first.
        QCOMPARE(RecentFiles::load(), (QStringList{other1, other2}));
    }

    void unreadableFile()
    {
        const QString path = scratchPath(QStringLiteral("Locked.java"));
        writeFile(path, "x");
        // Only the owner's write right remains, so reading fails unless the user bypasses
        // permissions; the probe detects that case and skips.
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
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("proposal");
        // A titled document proposes its own path whatever its text declares. An untitled one
        // proposes the declared class's name plus ".java", and otherwise "untitled.java"; the
        // interface row gets no name from its declaration.
        QTest::newRow("titled") << "/src/My App/Main.java"
                                << "class Other {"
                                << "/src/My App/Main.java";
        QTest::newRow("class declared") << ""
                                        << "public class Foo {\r\n}"
                                        << "Foo.java";
        QTest::newRow("no class") << ""
                                  << "interface Shape {}"
                                  << "untitled.java";
        QTest::newRow("empty") << ""
                               << ""
                               << "untitled.java";
    }
    void saveAsProposal()
    {
        QFETCH(QString, filePath);
        QFETCH(QString, text);
        QFETCH(QString, proposal);
        QCOMPARE(FileCommands::saveAsProposal(filePath, text), proposal);
    }

    void saveAsDialogStart_data()
    {
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        // When the proposal comes from a class name, the folder is expected to be empty. An
        // untitled proposal keeps the folder the shared dialog remembers, and a titled document
        // starts in its own folder, with a trailing slash.
        QTest::newRow("class name starts in the default folder") << ""
                                                                 << "public class Foo {"
                                                                 << ""
                                                                 << "Foo.java";
        QTest::newRow("untitled keeps the last folder") << ""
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
        QFETCH(QString, filePath);
        QFETCH(QString, text);
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        m_frame->newDocument(text, filePath);
        // The shared dialog remembers "/last/folder/", as if an earlier dialog had ended there.
        m_frame->frame().openSaveDialog().setInitialFolder(QStringLiteral("/last/folder/"));
        auto script = std::make_shared<DialogScript>();
        // The script has no answers, so the dialog is cancelled; Save As then returns false and
        // the document keeps its path.
        answerDialogs(script);

        QVERIFY(!saveActiveDocumentAs());
        QCOMPARE(script->shown.size(), 1);
        QCOMPARE(script->shown[0].mode, FileDialog::Mode::Save);
        QCOMPARE(script->shown[0].initialFolder, folder);
        QCOMPARE(script->shown[0].fileName, fileName);
        QCOMPARE(active()->document().filePath(), filePath);
    }

    // The existing file is named in the Save dialog as it stands, with "." in its path, or by a
    // symbolic link: whichever name, it is the same file.
    void replaceQuestion_data()
    {
        QTest::addColumn<QString>("filePath");   // of the active document; "@" = the existing file
        QTest::addColumn<bool>("openElsewhere"); // the existing file open in another window
        QTest::addColumn<QString>("named");      // how the dialog names it: "", "./" or "link"
        QTest::addColumn<QList<int>>("answers"); // to the replace question, in turn
        QTest::addColumn<int>("dialogs");        // how often the Save dialog shows
        QTest::addColumn<QString>("savedAs");    // "@" existing, "new" the second name, "" none
        QTest::addColumn<QString>("message");    // the last message, if any besides questions
        const QString openMessage = QStringLiteral("The file you want to replace is currently "
                                                   "open.\r\nPlease close the file and try again.");
        // Yes replaces the existing file under the name the dialog gave. No shows the dialog
        // again, whose second answer is Second.java, and Cancel ends with nothing written.
        QTest::newRow("Yes replaces")
            << "" << false << "" << QList<int>{QMessageBox::Yes} << 1 << "@"
            << "";
        QTest::newRow("No shows the dialog again")
            << "" << false << "" << QList<int>{QMessageBox::No} << 2 << "new"
            << "";
        QTest::newRow("Cancel stops")
            << "" << false << "" << QList<int>{QMessageBox::Cancel} << 1 << ""
            << "";
        // When another window holds the existing file, the save is refused after the question with
        // the open-file message, whatever name the dialog used.
        QTest::newRow("open in another window")
            << "" << true << "" << QList<int>{QMessageBox::Yes} << 1 << "" << openMessage;
        QTest::newRow("open in another window by another name")
            << "" << true << "./" << QList<int>{QMessageBox::Yes} << 1 << "" << openMessage;
        QTest::newRow("open in another window by a link")
            << "" << true << "link" << QList<int>{QMessageBox::Yes} << 1 << "" << openMessage;
        // A document saved onto its own file, by any of its names, gets no replace question.
        QTest::newRow("own name asks nothing") << "@" << false << "" << QList<int>{} << 1 << "@"
                                               << "";
        QTest::newRow("own file by another name asks nothing")
            << "@" << false << "./" << QList<int>{} << 1 << "@"
            << "";
        QTest::newRow("own file by a link asks nothing")
            << "@" << false << "link" << QList<int>{} << 1 << "@"
            << "";
    }
    void replaceQuestion()
    {
        QFETCH(QString, filePath);
        QFETCH(bool, openElsewhere);
        QFETCH(QString, named);
        QFETCH(QList<int>, answers);
        QFETCH(int, dialogs);
        QFETCH(QString, savedAs);
        QFETCH(QString, message);
        const QString existing = scratchPath(QStringLiteral("Existing.java"));
        const QString second = scratchPath(QStringLiteral("Second.java"));
        writeFile(existing, "old\r\n");
        QString name = existing;
        // The dialog's answer names the file as it stands, through a "./" segment, or through a
        // symbolic link to it.
        if (named == u"./") {
            name = m_env->scratch() + QStringLiteral("/./Existing.java");
        } else if (named == u"link") {
            name = scratchPath(QStringLiteral("Link.java"));
            QVERIFY(QFile::link(existing, name));
        }
        if (openElsewhere)
            openDocumentFile(existing);
        // An untitled document, or in the "@" rows one titled with the existing file, whose text
        // differs from the file.
        EditorWindow *window = m_frame->newDocument(QStringLiteral("class Existing {}"),
                                                    filePath == u"@" ? existing : filePath);
        window->textBox()->replaceSelection(QStringLiteral("// new\r\n"));
        // Messages from the setup are dropped, then the answers to the replace questions are
        // queued in order.
        Messages::takeAsked();
        for (int answer : answers)
            Messages::queueAnswer(QMessageBox::StandardButton(answer));
        auto script = std::make_shared<DialogScript>();
        // The first showing answers the chosen name; a second showing, after No, gets Second.java.
        script->answers = {name, second};
        answerDialogs(script);

        const bool written = saveActiveDocumentAs();
        QCOMPARE(script->shown.size(), dialogs);
        const QList<Messages::Asked> asked = Messages::takeAsked();
        // Every queued answer must have been used by exactly one question, plus the extra message
        // when the row has one.
        QCOMPARE(asked.size(), answers.size() + (message.isEmpty() ? 0 : 1));
        for (qsizetype i = 0; i < answers.size(); ++i) {
            QCOMPARE(asked[i].text,
                     QStringLiteral("The file [") + name +
                         QStringLiteral("] already exists.\r\nDo you want to replace it?"));
            QCOMPARE(asked[i].icon, Messages::Icon::Question);
            QCOMPARE(asked[i].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        }
        if (!message.isEmpty()) {
            QCOMPARE(asked.last().text, message);
            QCOMPARE(asked.last().icon, Messages::Icon::Exclamation);
        }
        const QString expectedPath = savedAs == u"@"     ? name
                                     : savedAs == u"new" ? second
                                                         : QString();
        QCOMPARE(written, !expectedPath.isEmpty());
        const QByteArray newContent = "// new\r\nclass Existing {}\r\n";
        // The existing file gets the new text only when it was saved to; otherwise it keeps
        // "old\r\n".
        QCOMPARE(readFile(existing), savedAs == u"@" ? newContent : QByteArray("old\r\n"));
        QVERIFY(QFileInfo(name).isSymLink() == (named == u"link")); // a link stays a link
        if (expectedPath == second)
            QCOMPARE(readFile(second), newContent);
        // On success the document takes the name as the dialog gave it, link or "./" included.
        // Otherwise it keeps its old path and stays modified.
        QCOMPARE(window->document().filePath(),
                 expectedPath.isEmpty() ? (filePath == u"@" ? existing : filePath) : expectedPath);
        QCOMPARE(window->document().isModified(), expectedPath.isEmpty());
        // The newest recent file is the saved path. With nothing saved it is the existing file
        // when that file was opened elsewhere; otherwise the list is empty and value(0) gives an
        // empty string.
        QCOMPARE(RecentFiles::load().value(0),
                 expectedPath.isEmpty() && !openElsewhere
                     ? QString()
                     : (expectedPath.isEmpty() ? existing : expectedPath));
    }

    // The document knows its file: a name without a point is a file like any other, and Save
    // writes it again without asking for a name.
    void nameWithoutPointIsAFile()
    {
        // A name with no extension at all.
        const QString path = scratchPath(QStringLiteral("Notes"));
        m_frame->newDocument(QStringLiteral("text"));
        auto script = std::make_shared<DialogScript>();
        script->answers = {path};
        answerDialogs(script);

        QVERIFY(saveActiveDocument());
        // The first save writes the text with the default CR-LF and a final break.
        QCOMPARE(readFile(path), QByteArray("text\r\n"));
        QCOMPARE(active()->caption(), path);
        active()->textBox()->replaceSelection(QStringLiteral("more "));
        QVERIFY(saveActiveDocument());
        // Only the first Save showed the dialog; the second wrote the known file.
        QCOMPARE(script->shown.size(), 1);
        QCOMPARE(readFile(path), QByteArray("more text\r\n"));
    }

    // Another window becomes active while the dialog is up (a second start hands over a
    // file): the save still writes the window it started from.
    void saveAsWritesTheWindowItStartedFrom()
    {
        // Two windows are made and the first is activated again, so Save As starts from it.
        EditorWindow *started = m_frame->newDocument(QStringLiteral("class Started {}"));
        started->textBox()->replaceSelection(QStringLiteral("// edited\r\n"));
        EditorWindow *other = m_frame->newDocument(QStringLiteral("class Other {}"));
        m_frame->frame().mdiArea()->setActiveSubWindow(started->subWindow());
        QCOMPARE(active(), started);
        const QString path = scratchPath(QStringLiteral("Started.java"));
        // The handler switches the active window before answering, as a second start handing over
        // a file would.
        FileDialog::setTestHandler([&](const FileDialog &, FileDialog::Mode) {
            m_frame->frame().mdiArea()->setActiveSubWindow(other->subWindow());
            return std::optional<QString>(path);
        });

        QVERIFY(saveActiveDocumentAs());
        QCOMPARE(active(), other);
        QCOMPARE(readFile(path), QByteArray("// edited\r\nclass Started {}\r\n"));
        QCOMPARE(started->caption(), path);
        QVERIFY(!started->document().isModified());
        // The other window stays untitled, its caption beginning with "Untitled:".
        QCOMPARE(other->caption().left(9), QStringLiteral("Untitled:"));
    }

    void failedWriteChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("fileSizeLimit"); // bytes a file may grow to; 0: no limit
        // Each expected message is "Error #" followed by the system error number and its
        // description.
        QTest::newRow("no such folder")
            << QStringLiteral("missing/A.java") << false
            << QStringLiteral("Error #2 - No such file or directory") << 0;
        QTest::newRow("a folder of that name") << QStringLiteral("Folder.java") << true
                                               << QStringLiteral("Error #21 - Is a directory") << 0;
        // The write fails after the file was found, which is where a write in place would
        // have emptied it.
        QTest::newRow("no room for the new text")
            << QStringLiteral("A.java") << true << QStringLiteral("Error #27 - File too large")
            << 4;
    }
    void failedWriteChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(QString, message);
        QFETCH(int, fileSizeLimit);
        const QString path = scratchPath(name);
        // Folder.java is made in every row; only the folder row names it as the save target.
        QDir(m_env->scratch()).mkdir(QStringLiteral("Folder.java"));
        // Only the plain-file row has an existing file: the folder row's path is the folder
        // itself, and the missing row's folder doesn't exist.
        if (exists && !name.startsWith(u"Folder"))
            writeFile(path, "original\r\n");
        EditorWindow *window = m_frame->newDocument(QStringLiteral("old"), path);
        window->textBox()->replaceSelection(QStringLiteral("new "));
        // The settings store is read before the save, so the check below can show that a failed
        // save records nothing there.
        const QByteArray storeBefore = readFile(SettingsStore::filePath());

        {
            // The file size limit, when the row sets one, lives only around the save.
            std::optional<FileSizeLimit> limit;
            if (fileSizeLimit > 0)
                limit.emplace(rlim_t(fileSizeLimit));
            QVERIFY(!saveActiveDocument());
        }
        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, message);
        QCOMPARE(asked[0].icon, Messages::Icon::Exclamation);
        QCOMPARE(window->caption(), path);
        QVERIFY(window->document().isModified());
        QVERIFY(!window->document().isClean());
        QCOMPARE(readFile(SettingsStore::filePath()), storeBefore);
        if (exists && !name.startsWith(u"Folder"))
            QCOMPARE(readFile(path), QByteArray("original\r\n"));
        // Counting the plain files in the scratch folder shows that no temporary or partial file
        // was left beside the original.
        QCOMPARE(QDir(m_env->scratch()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
                 exists && !name.startsWith(u"Folder") ? 1 : 0);
    }

    // A read-only file is never replaced without a word: Save asks first; No keeps the file
    // and the unsaved text, Yes writes it and the file stays read-only.
    void readOnlyFileAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void readOnlyFileAsksFirst()
    {
        QFETCH(bool, yes);
        const QString path = scratchPath(QStringLiteral("Locked.java"));
        writeFile(path, "class Locked {}\r\n");
        // Read rights for everyone and no write right, which is mode 0444.
        const auto readOnly =
            QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(path, readOnly));
        EditorWindow *window = openDocumentFile(path);
        window->textBox()->replaceSelection(QStringLiteral("// edited\r\n"));
        Messages::takeAsked();
        // One answer is queued for the read-only question.
        Messages::queueAnswer(yes ? QMessageBox::Yes : QMessageBox::No);

        QCOMPARE(saveActiveDocument(), yes);
        const QList<Messages::Asked> asked = Messages::takeAsked();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("The file [") + path +
                                    QStringLiteral("] is read-only.\r\nDo you want to save it "
                                                   "anyway?"));
        QCOMPARE(asked[0].icon, Messages::Icon::Exclamation);
        QCOMPARE(asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(readFile(path), yes ? QByteArray("// edited\r\nclass Locked {}\r\n")
                                     : QByteArray("class Locked {}\r\n"));
        QCOMPARE(window->document().isModified(), !yes);
        // The mode itself: what permissions() says of the user's rights depends on who runs the
        // test (root may write anything).
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // In both rows the file keeps mode 0444: a Yes save must not leave a writable file behind.
        QCOMPARE(st.st_mode & 07777, mode_t(0444));
    }

    // A file whose name is not valid UTF-8 opens and saves under its own bytes, whichever form
    // its name comes in: without loss, as Qt decodes names (U+FFFD for each such byte: the
    // command line, the file dialog, a drop), or as a text file keeps that ("?": the recent
    // files, a second start's hand-off). Every form finds the one window.
    void nameThatIsNotUtf8_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("without loss") << "lossless";
        QTest::newRow("as Qt decodes it") << "qt";
        QTest::newRow("as a text file keeps it") << "text";
    }
    void nameThatIsNotUtf8()
    {
        QFETCH(QString, form);
        // The folder and file names hold raw bytes, and both are made through POSIX calls so Qt
        // never converts them.
        const QByteArray folder = QFile::encodeName(m_env->scratch()) + "/caf\xe9";
        const QByteArray native = folder + "/Caf\xe9 \xff.java";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        writeNative(native, "class Cafe {}\n");
        // The three forms of one name: Paths::fromNativeName's, QFile::decodeName's, and the
        // latter with each U+FFFD replaced by '?'.
        const QString lossless = Paths::fromNativeName(native);
        const QString qt = QFile::decodeName(native);
        const QString text = QString(qt).replace(QChar::ReplacementCharacter, u'?');
        // This guard confirms that the Qt form really differs from the lossless one, so the rows
        // test distinct names.
        QVERIFY(qt != lossless && qt.contains(QChar::ReplacementCharacter));
        const QString name = form == u"lossless" ? lossless : form == u"qt" ? qt : text;

        EditorWindow *window = openDocumentFile(name);
        QVERIFY(window);
        QCOMPARE(askedTexts(), QStringList());
        // Whatever form opened it, the document keeps the lossless name.
        QCOMPARE(window->document().filePath(), lossless);
        QCOMPARE(window->textBox()->text(), QStringLiteral("class Cafe {}"));
        // Each form, opened again, must find this same window.
        for (const QString &other : {lossless, qt, text})
            QCOMPARE(openDocumentFile(other), window);

        window->textBox()->replaceSelection(QStringLiteral("// saved\r\n"));
        QVERIFY(saveActiveDocument());
        // The LF file is saved with LF under its raw name, and the folder still lists only the
        // original entry, so no file was made under a converted name.
        QCOMPARE(readNative(native), QByteArray("// saved\nclass Cafe {}\n"));
        QCOMPARE(nativeEntries(folder), QList<QByteArray>{"Caf\xe9 \xff.java"});
        QVERIFY(!window->document().isModified());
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
        // The widget the drops are sent to, picked by the row's target.
        QWidget *widget = target == u"workspace" ? m_frame->frame().mdiArea()->viewport()
                          : target == u"toolbar"
                              ? m_frame->frame().findChild<QToolBar *>(QStringLiteral("Toolbar"))
                          : target == u"window" ? static_cast<QWidget *>(window)
                          : target == u"text"   ? window->textBox()->viewport()
                                                : window->statusBar();
        QVERIFY(widget);

        // Dragged text goes into the text box, and only there.
        QMimeData textOnly;
        textOnly.setText(QStringLiteral("dropped text"));
        // The text is accepted only by the text box's viewport; every other target refuses the
        // drag when it enters.
        QCOMPARE(dropOn(widget, textOnly), target == u"text");
        if (target == u"text") {
            QVERIFY(window->textBox()->text().contains(QStringLiteral("dropped text")));
            // The drop is undone, so the next check finds the window's text as it was.
            window->textBox()->undo();
        }
        QCOMPARE(window->textBox()->text(), QStringLiteral("kept"));

        QMimeData files;
        // Dropped in this order: the .txt file, the Java file, then the upper-case one. Every
        // target accepts files.
        files.setUrls(
            {QUrl::fromLocalFile(text), QUrl::fromLocalFile(java), QUrl::fromLocalFile(upper)});
        QVERIFY(dropOn(widget, files));
        // Both rejections are reported in drop order, "C.JAVA" included, so the file type check
        // tells letter case apart.
        QCOMPARE(askedTexts(),
                 (QStringList{QStringLiteral("Invalid file type: [") + text + u']',
                              QStringLiteral("Invalid file type: [") + upper + u']'}));
        // Only A.java opens, beside the kept window, and becomes active; the kept window's text is
        // untouched.
        QCOMPARE(DocumentTable::openWindows().size(), 2);
        QCOMPARE(active()->caption(), java);
        QCOMPARE(window->textBox()->text(), QStringLiteral("kept"));
    }
};

// QTEST_MAIN supplies main and the application object that the widgets and sent events need.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
