#include "FileCommands.h"

#include "Document.h"
#include "DocumentTable.h"
#include "DocumentWindows.h"
#include "EditorWindow.h"
#include "ExternalChanges.h"
#include "LargeBuffers.h"
#include "LineBreaks.h"
#include "Paths.h"
#include "RecentFiles.h"
#include "SafeWrite.h"
#include "TextBox.h"
#include "TextCodec.h"
#include "UnfinishedRewrites.h"
#include "editor/BidiControls.h"
#include "editor/TextStore.h"
#include "java/SourceIntrospection.h"
#include "settings/Settings.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"
#include "ui/Workspace.h"

#include <new>
#include <utility>

#include <QFile>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString crLf = QStringLiteral("\r\n");

EditorWindow *windowShowing(const QString &path, const EditorWindow *except = nullptr)
{
    for (EditorWindow *window : DocumentTable::openWindows()) {
        const Document &document = window->document();
        if (window != except && !document.isUntitled() && namesSameFile(document.filePath(), path))
            return window;
    }
    return nullptr;
}

void activate(EditorWindow *window)
{
    if (QMdiSubWindow *sub = window->subWindow(); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    window->setFocus();
}

void setDialogFolder(const QString &folder)
{
    if (Workspace *workspace = Workspace::instance())
        workspace->openSaveDialog().setInitialFolder(folder);
}

// A plain file opened for reading, or -1. A pipe of that name is never waited for.
int openForReading(const QString &path)
{
    const int fd = ::open(Paths::nativeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st = {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Read-only for everyone (no write permission at all), or for this user: either way, writing
// it is the user's decision, never a side effect of Save.
bool isReadOnly(const QString &path)
{
    struct stat st = {};
    const QByteArray name = Paths::nativeName(path);
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(name.constData(), W_OK) != 0;
}

// Whether the user lets the write to `path` go ahead: a read-only file, or the document's own
// file changed by another program since the document read or wrote it, is not replaced
// without asking.
bool mayWrite(const Document &document, const QString &path)
{
    if (isReadOnly(path)) {
        const auto answer =
            Messages::ask(QStringLiteral("The file [") + path + QStringLiteral("] is read-only.") +
                              crLf + QStringLiteral("Do you want to save it anyway?"),
                          QMessageBox::Yes | QMessageBox::No, Messages::Icon::Exclamation);
        if (answer != QMessageBox::Yes)
            return false;
    }
    if (document.isUntitled() || !namesSameFile(document.filePath(), path))
        return true;
    const FileStamp now = FileStamp::of(path);
    if (!now.exists || now == document.diskStamp())
        return true;
    const auto answer = Messages::ask(
        QStringLiteral("The file [") + path +
            QStringLiteral("] has been changed by another program since it was opened or "
                           "saved here.") +
            crLf + QStringLiteral("Do you want to replace it with your text?"),
        QMessageBox::Yes | QMessageBox::No, Messages::Icon::Exclamation);
    return answer == QMessageBox::Yes;
}

} // namespace

namespace FileCommands {

QString saveAsProposal(const QString &filePath, const QString &text)
{
    if (!filePath.isEmpty())
        return filePath;
    const QString className = classNameFromSource(text);
    return className.isEmpty() ? QStringLiteral("untitled.java")
                               : className + QStringLiteral(".java");
}

QString textOfFile(const QByteArray &bytes)
{
    return LineBreaks::normaliseLoadedText(TextCodec::decodeForEditor(bytes));
}

// The final line break is left out first: its bytes cannot be part of a longer UTF-8
// sequence, so the bytes before it decode as they would with it.
QString editorTextOfFile(const QByteArray &bytes, LineBreaks::Format format)
{
    QByteArrayView view(bytes);
    if (format == LineBreaks::Format::CrLf && view.endsWith("\r\n"))
        view.chop(2);
    else if (format == LineBreaks::Format::LineFeed && view.endsWith('\n'))
        view.chop(1);
    return TextCodec::decodeForEditorWithLineFeeds(view, TextStore::roomForEdits(view.size()));
}

QString tooLargeMessage(const QString &path, qint64 size, bool outOfMemory)
{
    const QLocale numbers(QLocale::English);
    return QStringLiteral("The file [") + path + QStringLiteral("] is too large to open: ") +
           numbers.toString(size) + QStringLiteral(" bytes, more than ") +
           (outOfMemory ? QStringLiteral("the free memory can hold.")
                        : QStringLiteral("the ") + numbers.toString(documentLimit) +
                              QStringLiteral(" bytes a document can hold."));
}

ReadResult readFileText(const QString &path, FileText &read)
{
    const int fd = openForReading(path);
    if (fd < 0)
        return ReadResult::CannotOpen;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ReadResult::CannotOpen;
    }
    // Taken before reading: a change made meanwhile shows as a change made elsewhere.
    read.stamp = FileStamp::ofDescriptor(fd);
    read.size = file.size();
    if (read.size > documentLimit)
        return ReadResult::TooLarge;
    try {
        // A failure while reading is not reported: the text is what was read.
        QByteArray bytes = LargeBuffers::readAll(file);
        file.close();
        read.format = LineBreaks::formatOfFile(bytes, newFileFormat());
        read.text = editorTextOfFile(bytes, read.format);
    } catch (const std::bad_alloc &) {
        read.text = QString();
        return ReadResult::OutOfMemory;
    }
    return ReadResult::Read;
}

void reportReadFailure(ReadResult result, const QString &path, qint64 size)
{
    switch (result) {
    case ReadResult::Read:
        break;
    case ReadResult::CannotOpen:
        Messages::inform(QStringLiteral("Error opening file: ") + path);
        break;
    case ReadResult::TooLarge:
    case ReadResult::OutOfMemory:
        Messages::inform(tooLargeMessage(path, size, result == ReadResult::OutOfMemory),
                         Messages::Icon::Exclamation);
        break;
    }
}

QByteArray fileOfText(const QString &text)
{
    return TextCodec::encode(text, "\n", "\r\n");
}

QByteArray fileOfEditorText(QStringView editorText, LineBreaks::Format format)
{
    switch (format) {
    case LineBreaks::Format::CrLf:
        break;
    case LineBreaks::Format::LineFeed:
        return TextCodec::encode(editorText, "\n", "\n");
    case LineBreaks::Format::LineFeedNoEnd:
        return TextCodec::encode(editorText);
    }
    return TextCodec::encode(editorText, "\r\n", "\r\n");
}

LineBreaks::Format newFileFormat()
{
    return Settings::NewFileLineFeeds.load() ? LineBreaks::Format::LineFeed
                                             : LineBreaks::Format::CrLf;
}

} // namespace FileCommands

void openDocument()
{
    Workspace *workspace = Workspace::instance();
    if (!workspace)
        return;
    FileDialog &dialog = workspace->openSaveDialog();
    dialog.setTitle(QObject::tr("Open"));
    dialog.setFileName(QString());
    const std::optional<QString> chosen =
        dialog.show(FileDialog::Mode::Open, workspace->dialogParent());
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = Paths::existingName(*chosen);
    // A file whose size cannot be read is not refused here; opening it reports it.
    const FileStamp file = FileStamp::of(path);
    if (file.exists && file.size > FileCommands::openLimit) {
        Messages::inform(QStringLiteral("The file is too large to open."));
        return;
    }
    openDocumentFile(path);
}

EditorWindow *openDocumentFile(const QString &name)
{
    const QString path = Paths::existingName(name);
    if (EditorWindow *open = windowShowing(path)) {
        activate(open);
        return open;
    }

    // A save stopped half-way may have left the only whole text in a copy: the user may take it.
    const std::optional<QString> copy = UnfinishedRewrites::askAtOpen(path);
    const QString source = copy.value_or(path);

    WaitCursor wait;
    FileCommands::FileText read;
    // Only a plain file is read: a folder or a pipe of that name is reported like a file that
    // cannot be opened, and a file the editor cannot hold is refused before anything changes.
    const FileCommands::ReadResult result = FileCommands::readFileText(source, read);
    if (result != FileCommands::ReadResult::Read) {
        wait.restore();
        FileCommands::reportReadFailure(result, source, read.size);
        if (result == FileCommands::ReadResult::CannotOpen && !copy)
            removeRecentFile(path);
        return nullptr;
    }

    const bool reordersText = containsBidiControl(read.text);
    EditorWindow *window = nullptr;
    DocumentSlot slot = 0;
    try {
        slot = DocumentTable::allocateDocumentSlot();
        window = createEditorWindow(slot, path);
        // Freed before it shows; taking the text empties the undo history.
        window->document().setPlainText(std::exchange(read.text, QString()));
    } catch (const std::bad_alloc &) {
        // What was taken is given back, and every other window keeps its text.
        read.text = QString();
        if (window)
            window->closeAgreed();
        else if (slot)
            DocumentTable::state(slot).deleted = true;
        wait.restore();
        FileCommands::reportReadFailure(FileCommands::ReadResult::OutOfMemory, path, read.size);
        return nullptr;
    }
    Document &document = window->document();
    // Text taken from the copy differs from the file until it is saved.
    document.setModified(copy.has_value());
    document.setLineBreakFormat(read.format);
    document.setDiskStamp(copy ? FileStamp::of(path) : read.stamp);
    showEditorWindow(window); // shown once its text is in, active and with the focus
    if (reordersText)
        window->statusBar()->showMessage(
            QStringLiteral("This file holds characters that change the direction of the text "
                           "after them, shown as \u25C7: it may read differently from how it "
                           "compiles."));
    setDialogFolder(Paths::folderOf(path));
    if (Workspace *workspace = Workspace::instance())
        workspace->setDocumentCommandsEnabled(true);
    addRecentFile(path);
    ExternalChanges::watchOpenFiles();
    return window;
}

bool saveActiveDocument()
{
    EditorWindow *window = activeEditorWindow();
    return window && saveDocument(*window);
}

bool saveActiveDocumentAs()
{
    EditorWindow *window = activeEditorWindow();
    return window && saveDocumentAs(*window);
}

bool saveDocument(EditorWindow &window)
{
    if (window.document().isUntitled())
        return saveDocumentAs(window);
    return writeDocument(window, window.document().filePath());
}

bool saveDocumentAs(EditorWindow &document)
{
    // The window may close while the dialog is up; the save then has nothing to write.
    const QPointer<EditorWindow> window = &document;
    const QString filePath = window->document().filePath();
    for (;;) {
        const QString name = Paths::existingName(
            askSaveFileName(FileCommands::saveAsProposal(filePath, window->document().text())));
        if (name.isEmpty() || !window)
            return false;
        // Under another name of its own file nothing is asked; another window's file is
        // never written from here, so that no two windows hold one file.
        if (!namesSameFile(name, filePath)) {
            const FileStamp existing = FileStamp::of(name);
            if (existing.exists && !existing.isFolder) {
                const auto answer = Messages::ask(
                    QStringLiteral("The file [") + name + QStringLiteral("] already exists.") +
                        crLf + QStringLiteral("Do you want to replace it?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    Messages::Icon::Question);
                if (!window)
                    return false;
                if (answer == QMessageBox::No)
                    continue;
                if (answer != QMessageBox::Yes)
                    return false;
            }
            if (windowShowing(name, window)) {
                Messages::inform(QStringLiteral("The file you want to replace is currently open.") +
                                     crLf + QStringLiteral("Please close the file and try again."),
                                 Messages::Icon::Exclamation);
                return false;
            }
        }
        return writeDocument(*window, name);
    }
}

QString askSaveFileName(const QString &proposal)
{
    Workspace *workspace = Workspace::instance();
    if (!workspace)
        return {};
    FileDialog &dialog = workspace->openSaveDialog();
    // A bare class file name starts in the dialog's default folder; "untitled.java" keeps the
    // folder of the last file opened or saved.
    if (proposal != QLatin1String("untitled.java"))
        dialog.setInitialFolder(Paths::folderOf(proposal));
    dialog.setFileName(Paths::fileNameOf(proposal));
    dialog.setTitle(QObject::tr("Save As"));
    return dialog.show(FileDialog::Mode::Save, workspace->dialogParent()).value_or(QString());
}

bool writeActiveDocument(const QString &path)
{
    EditorWindow *window = activeEditorWindow();
    return window && writeDocument(*window, path);
}

bool writeDocument(EditorWindow &window, const QString &path)
{
    // The window may close while a question is up; the save then has nothing to write.
    const QPointer<EditorWindow> alive = &window;
    if (!UnfinishedRewrites::askBeforeSave(path) || !alive || !mayWrite(window.document(), path) ||
        !alive)
        return false;
    Document &document = window.document();
    WaitCursor wait;
    // Encoded from where the editor keeps the text: a large document is not copied first.
    const TextStore &text = document.store();
    const std::optional<WriteFailure> failure =
        writeFileSafely(path, FileCommands::fileOfEditorText(text.view(0, text.length()),
                                                             document.lineBreakFormat()));
    wait.restore();
    if (failure) {
        Messages::inform(QStringLiteral("Error #") + QString::number(failure->number) +
                             QStringLiteral(" - ") + failure->description,
                         Messages::Icon::Exclamation);
        return false;
    }
    UnfinishedRewrites::afterSave(path);
    document.setFilePath(path);
    // The undo history stays; undoing back to this text shows it as saved.
    document.setModified(false);
    // What the file is now: the watcher's report of this write finds nothing to tell.
    document.setDiskStamp(FileStamp::of(path));
    ExternalChanges::watchOpenFiles();
    setDialogFolder(Paths::folderOf(path));
    addRecentFile(path);
    return true;
}

void openDroppedFiles(const QStringList &files)
{
    for (const QString &path : files) {
        if (path.endsWith(QLatin1String(".java"), Qt::CaseSensitive))
            openDocumentFile(path);
        else
            Messages::inform(QStringLiteral("Invalid file type: [") + path + QStringLiteral("]"));
    }
}
