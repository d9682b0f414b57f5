#include "FileCommands.h"

#include "Document.h"
#include "DocumentTable.h"
#include "DocumentWindows.h"
#include "EditorWindow.h"
#include "LargeBuffers.h"
#include "LineBreaks.h"
#include "Paths.h"
#include "RecentFiles.h"
#include "SafeWrite.h"
#include "TextBox.h"
#include "TextCodec.h"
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
#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

const QString crLf = QStringLiteral("\r\n");

EditorWindow *windowShowing(const QString &path, const EditorWindow *except = nullptr)
{
    for (EditorWindow *window : DocumentTable::openWindows()) {
        if (window != except && Paths::samePath(window->caption(), path))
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

bool isTitled(const QString &caption)
{
    return caption.contains(u'.');
}

} // namespace

namespace FileCommands {

QString saveAsProposal(const QString &caption, const QString &text)
{
    if (isTitled(caption))
        return caption;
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
    // A file whose size cannot be read is not refused here; opening it reports it.
    const QFileInfo info(*chosen);
    if (info.exists() && info.size() > FileCommands::openLimit) {
        Messages::inform(QStringLiteral("The file is too large to open."));
        return;
    }
    openDocumentFile(*chosen);
}

void openDocumentFile(const QString &path)
{
    if (EditorWindow *open = windowShowing(path)) {
        activate(open);
        return;
    }

    // Only a plain file is read: a folder or a pipe of that name is reported like a file that
    // cannot be opened.
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        Messages::inform(QStringLiteral("Error opening file: ") + path);
        removeRecentFile(path);
        return;
    }

    // A file the editor cannot hold is refused before anything changes.
    const qint64 size = file.size();
    if (size > FileCommands::documentLimit) {
        Messages::inform(FileCommands::tooLargeMessage(path, size, false),
                         Messages::Icon::Exclamation);
        return;
    }

    WaitCursor wait;
    QString text;
    EditorWindow *window = nullptr;
    DocumentSlot slot = 0;
    LineBreaks::Format format = LineBreaks::Format::CrLf;
    try {
        // A failure while reading is not reported: the window shows what was read.
        QByteArray bytes = LargeBuffers::readAll(file);
        file.close();
        format = LineBreaks::formatOfFile(bytes, FileCommands::newFileFormat());
        text = FileCommands::editorTextOfFile(bytes, format);
        bytes = QByteArray(); // a large file is not held twice while the editor takes it in
        slot = DocumentTable::allocateDocumentSlot();
        window = createEditorWindow(slot, path);
        // Freed before it shows; taking the text empties the undo history, and the text as
        // loaded is what undo comes back to as unchanged.
        window->document().setPlainText(std::exchange(text, QString()));
        window->document().markClean();
    } catch (const std::bad_alloc &) {
        // What was taken is given back, and every other window keeps its text.
        text = QString();
        if (window)
            window->closeAgreed();
        else if (slot)
            DocumentTable::state(slot).deleted = true;
        wait.restore();
        Messages::inform(FileCommands::tooLargeMessage(path, size, true),
                         Messages::Icon::Exclamation);
        return;
    }
    window->setDirty(false);
    DocumentTable::state(slot).lineBreakFormat = format;
    showEditorWindow(window); // shown once its text is in, active and with the focus
    setDialogFolder(Paths::folderOf(path));
    if (Workspace *workspace = Workspace::instance())
        workspace->setDocumentButtonsEnabled(true);
    addRecentFile(path);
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
    if (!isTitled(window.caption()))
        return saveDocumentAs(window);
    return writeDocument(window, window.caption());
}

bool saveDocumentAs(EditorWindow &document)
{
    // The window may close while the dialog is up; the save then has nothing to write.
    const QPointer<EditorWindow> window = &document;
    const QString caption = window->caption();
    for (;;) {
        const QString name =
            askSaveFileName(FileCommands::saveAsProposal(caption, window->document().text()));
        if (name.isEmpty() || !window)
            return false;
        const QFileInfo existing(name);
        if (existing.exists() && !existing.isDir() && !Paths::samePath(name, caption)) {
            const auto answer = Messages::ask(
                QStringLiteral("The file [") + name + QStringLiteral("] already exists.") + crLf +
                    QStringLiteral("Do you want to replace it?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Messages::Icon::Question);
            if (!window)
                return false;
            if (answer == QMessageBox::No)
                continue;
            if (answer != QMessageBox::Yes)
                return false;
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

bool writeDocument(EditorWindow &document, const QString &path)
{
    EditorWindow *window = &document;
    WaitCursor wait;
    const DocumentSlot slot = window->slot();
    const LineBreaks::Format format =
        slot ? DocumentTable::state(slot).lineBreakFormat : LineBreaks::Format::CrLf;
    // Encoded from where the editor keeps the text: a large document is not copied first.
    const TextStore &text = window->document().store();
    const std::optional<WriteFailure> failure =
        writeFileSafely(path, FileCommands::fileOfEditorText(text.view(0, text.length()), format));
    wait.restore();
    if (failure) {
        Messages::inform(QStringLiteral("Error #") + QString::number(failure->number) +
                             QStringLiteral(" - ") + failure->description,
                         Messages::Icon::Exclamation);
        return false;
    }
    window->setCaption(path);
    window->setDirty(false);
    // The undo history stays; undoing back to this text shows it as saved.
    window->document().markClean();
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
