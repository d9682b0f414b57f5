/*
 * Turns a command-line argument into a file and a caret place, and opens it. locateFile splits off
 * a trailing ":line" or ":line:column" only when the rest names an existing file.
 * openFromCommandLine refuses folders and names in missing folders. It opens an existing file
 * through openDocumentFile and places the caret, or makes an unsaved window for a file that does
 * not exist yet.
 */
#include "OpenLocation.h"

#include "Document.h"
#include "DocumentWindows.h"
#include "EditorWindow.h"
#include "FileCommands.h"
#include "FileStamp.h"
#include "TextBox.h"
#include "ui/Messages.h"

#include <QFileInfo>
#include <QRegularExpression>

FileLocation locateFile(const QString &argument, const FileExists &exists)
{
    if (exists(argument))
        return {argument};
    static const QRegularExpression place(QStringLiteral("^(.+?):([0-9]{1,9})(?::([0-9]{1,9}))?$"));
    const QRegularExpressionMatch match = place.match(argument);
    if (!match.hasMatch() || !exists(match.captured(1)))
        return {argument};
    // A missing column captures an empty string, which toInt reads as 0.
    return {match.captured(1), match.captured(2).toInt(), match.captured(3).toInt()};
}

namespace {

void putCaretAt(EditorWindow &window, const FileLocation &location)
{
    if (location.line <= 0)
        return;
    TextBox &text = *window.textBox();
    // A line beyond the end goes to the last line.
    const int line = qMin(location.line, text.lineCount());
    const int start = text.lineStartOffset(line);
    const int next =
        line < text.lineCount() ? text.lineStartOffset(line + 1) - 2 : text.textLength();
    text.setSelection(qMin(start + qMax(location.column, 1) - 1, next), 0);
    window.showCaretLine();
}

} // namespace

EditorWindow *openFromCommandLine(const QString &argument)
{
    const FileLocation location =
        locateFile(argument, [](const QString &path) { return QFileInfo::exists(path); });
    const QFileInfo file(location.path);
    if (file.isDir()) {
        Messages::inform(QStringLiteral("%1 is a folder, not a file.").arg(location.path));
        return nullptr;
    }
    if (file.exists()) {
        EditorWindow *window = openDocumentFile(location.path);
        if (window)
            putCaretAt(*window, location);
        return window;
    }
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        Messages::inform(QStringLiteral("Folder not found: %1").arg(folder));
        return nullptr;
    }
    // A new file: nothing is written until the user saves.
    EditorWindow *window = createEditorWindow(DocumentTable::allocateDocumentSlot(), location.path);
    Document &document = window->document();
    // The window starts unmodified. The stamp of a missing file has exists false, so a file
    // another program makes before the first save differs from it.
    document.setModified(false);
    document.setDiskStamp(FileStamp::of(location.path));
    showEditorWindow(window);
    return window;
}
