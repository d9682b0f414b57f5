#include "ExternalChanges.h"

#include "Document.h"
#include "DocumentTable.h"
#include "EditorWindow.h"
#include "FileCommands.h"
#include "Paths.h"
#include "TextBox.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"
#include "ui/Workspace.h"

#include <QApplication>
#include <QFile>
#include <QFileSystemWatcher>
#include <QHash>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSet>
#include <QTimer>

#include <new>

namespace ExternalChanges {
namespace {

const QString crLf = QStringLiteral("\r\n");
constexpr int modalRetryMilliseconds = 500;

enum class Change { None, Changed, Deleted };

Change changeOf(const Document &document, const FileStamp &now)
{
    if (document.isUntitled() || now == document.diskStamp())
        return Change::None;
    if (!now.exists)
        return document.diskStamp().exists ? Change::Deleted : Change::None;
    return Change::Changed;
}

bool isActiveWindow(const EditorWindow &window)
{
    return activeEditorWindow() == &window &&
           QGuiApplication::applicationState() == Qt::ApplicationActive;
}

// A name that Qt passes to the system unchanged; the watcher cannot follow any other, and the
// check on activation stands in for it.
bool qtCanName(const QString &path)
{
    return QFile::encodeName(path) == Paths::nativeName(path);
}

// The one watcher of the program. Each file is armed for the inode it had, so that a file
// replaced while the old one lives on (open elsewhere) is followed again under its name.
class Watcher : public QObject
{
public:
    static Watcher &instance()
    {
        static QPointer<Watcher> watcher;
        if (!watcher)
            watcher = new Watcher(QCoreApplication::instance());
        return *watcher;
    }

    void rearm()
    {
        QSet<QString> files;
        QSet<QString> folders;
        for (EditorWindow *window : DocumentTable::openWindows()) {
            const Document &document = window->document();
            if (document.isUntitled())
                continue;
            folders.insert(Paths::folderOf(document.filePath()));
            if (qtCanName(document.filePath()))
                files.insert(document.filePath());
        }
        for (const QString &file : m_watcher.files()) {
            if (!files.contains(file) || FileStamp::of(file).inode != m_armed.value(file)) {
                m_watcher.removePath(file);
                m_armed.remove(file);
            }
        }
        for (const QString &folder : m_watcher.directories()) {
            if (!folders.contains(folder))
                m_watcher.removePath(folder);
        }
        const QStringList watchedFiles = m_watcher.files();
        for (const QString &file : files) {
            const FileStamp stamp = FileStamp::of(file);
            if (stamp.exists && !watchedFiles.contains(file) && m_watcher.addPath(file))
                m_armed.insert(file, stamp.inode);
        }
        const QStringList watchedFolders = m_watcher.directories();
        for (const QString &folder : folders) {
            if (!watchedFolders.contains(folder) && qtCanName(folder) &&
                FileStamp::of(folder).isFolder)
                m_watcher.addPath(folder);
        }
    }

private:
    explicit Watcher(QObject *parent)
        : QObject(parent)
    {
        m_settle.setSingleShot(true);
        const auto settle = [this] { m_settle.start(settleMilliseconds); };
        connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, settle);
        connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, settle);
        connect(&m_settle, &QTimer::timeout, this, &Watcher::settled);
        // Back from another program: the active window looks at its file.
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [](Qt::ApplicationState state) {
                    if (state != Qt::ApplicationActive)
                        return;
                    QTimer::singleShot(0, [] {
                        if (EditorWindow *window = activeEditorWindow())
                            askAboutChanges(*window);
                    });
                });
    }

    void settled()
    {
        rearm();
        for (EditorWindow *window : DocumentTable::openWindows()) {
            Document &document = window->document();
            const Change change = changeOf(document, FileStamp::of(document.filePath()));
            // Nothing is lost if the window closes before it is told.
            if (change == Change::Deleted)
                document.setModified(true);
            if (change == Change::None || !isActiveWindow(*window))
                continue;
            // A dialog is up (Save As, a tool window): told once it has closed.
            if (QApplication::activeModalWidget())
                m_settle.start(modalRetryMilliseconds);
            else
                askAboutChanges(*window);
        }
    }

    QFileSystemWatcher m_watcher;
    QHash<QString, quint64> m_armed;
    QTimer m_settle;
};

// An unmodified document whose file has the same text again (touched, or checked out as it
// was) only takes the file's new stamp.
bool sameTextOnDisk(const Document &document)
{
    if (document.isModified())
        return false;
    FileCommands::FileText read;
    return FileCommands::readFileText(document.filePath(), read) ==
               FileCommands::ReadResult::Read &&
           read.format == document.lineBreakFormat() && read.text == document.plainText();
}

} // namespace

void watchOpenFiles()
{
    Watcher::instance().rearm();
}

void askAboutChanges(EditorWindow &window)
{
    // Never on top of another question (the close prompt activates its window first); the
    // next activation looks again.
    static bool asking = false;
    if (asking || QApplication::activeModalWidget())
        return;
    const QScopedValueRollback guard(asking, true);
    const QPointer<EditorWindow> shown = &window;
    Document &document = window.document();
    const QString path = document.filePath();
    const FileStamp now = FileStamp::of(path);
    switch (changeOf(document, now)) {
    case Change::None:
        return;
    case Change::Deleted:
        document.setModified(true);
        document.setDiskStamp(now); // told once
        Messages::inform(QStringLiteral("The file [") + path +
                             QStringLiteral("] has been deleted by another program.") + crLf +
                             QStringLiteral("Its text stays in this window until you save or "
                                            "close it."),
                         Messages::Icon::Exclamation);
        return;
    case Change::Changed:
        break;
    }
    if (sameTextOnDisk(document)) {
        document.setDiskStamp(now);
        return;
    }
    const auto answer =
        Messages::ask(QStringLiteral("The file [") + path +
                          QStringLiteral("] has been changed by another program.") + crLf +
                          QStringLiteral("Do you want to reload it? Reloading can be undone."),
                      QMessageBox::Yes | QMessageBox::No, Messages::Icon::Question,
                      {{QMessageBox::Yes, QObject::tr("&Reload")},
                       {QMessageBox::No, QObject::tr("&Keep my text")}});
    if (!shown || shown->document().filePath() != path)
        return;
    if (answer == QMessageBox::Yes && reload(*shown))
        return;
    // Kept (or unreadable): the text no longer is the file's, and this change is not told
    // again.
    document.setModified(true);
    document.setDiskStamp(FileStamp::of(path));
}

bool reload(EditorWindow &window)
{
    Document &document = window.document();
    const QString path = document.filePath();
    WaitCursor wait;
    FileCommands::FileText read;
    FileCommands::ReadResult result = FileCommands::readFileText(path, read);
    if (result == FileCommands::ReadResult::Read) {
        const int caretLine = window.textBox()->caretLine();
        try {
            // One step of the undo history: undo brings back the text as it was.
            document.apply(0, document.store().length(), read.text);
        } catch (const std::bad_alloc &) {
            result = FileCommands::ReadResult::OutOfMemory;
        }
        if (result == FileCommands::ReadResult::Read) {
            document.setLineBreakFormat(read.format);
            document.setModified(false);
            document.setDiskStamp(read.stamp);
            window.goToLine(qMin(caretLine, window.textBox()->lineCount()));
            return true;
        }
    }
    wait.restore();
    FileCommands::reportReadFailure(result, path, read.size);
    return false;
}

} // namespace ExternalChanges
