/*
 * Glue between the tool commands and the editor. A tool action is handed to ToolFlow, and a place
 * reported by a tool is checked on disk and made absolute before goToSourcePlace opens it and
 * moves the caret. The command window starts in the file dialog's folder, or in a saved source's
 * package root.
 */
#include "ToolCommands.h"

#include "CommandWindow.h"
#include "ToolFlow.h"
#include "documents/Document.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/TextBox.h"
#include "java/SourceIntrospection.h"
#include "ui/FileDialog.h"
#include "ui/Workspace.h"

#include <QDir>
#include <QFileInfo>

void startToolAction(ToolAction action)
{
    ToolFlow::start(action);
}

std::optional<SourcePlace> existingPlace(const std::optional<SourcePlace> &place,
                                         const QString &folder)
{
    if (!place)
        return std::nullopt;
    // QDir::filePath keeps a file that is already absolute as it is; a relative one is joined to
    // folder.
    const QFileInfo file(QDir(folder).filePath(place->file));
    if (!file.isFile())
        return std::nullopt;
    return SourcePlace{file.absoluteFilePath(), place->line, place->column};
}

void goToSourcePlace(const SourcePlace &place)
{
    EditorWindow *document = openDocumentFile(place.file);
    if (!document || !document->goToLine(place.line))
        return;
    // Columns count from 1, so column 5 moves the caret 4 characters past where goToLine left it,
    // and column 1 leaves it there.
    if (place.column > 1) {
        TextBox *text = document->textBox();
        text->setSelection(text->selStart() + place.column - 1, 0);
        document->showCaretLine();
    }
}

void startCommandWindowFromFrame()
{
    Workspace *workspace = Workspace::instance();
    // Without a workspace the folder is empty.
    startCommandWindow(workspace ? workspace->openSaveDialog().initialFolder() : QString());
}

void startCommandWindowFromEditor(EditorWindow &window)
{
    const Document &document = window.document();
    // An untitled document has no folder of its own, so it falls back to the frame's folder.
    if (document.isUntitled())
        return startCommandWindowFromFrame();
    const QString text = document.text();
    // A package declaration without ";" counts as no package here.
    const QString className = qualifiedClassName(text).value_or(classNameFromSource(text));
    startCommandWindow(classRootDirectory(className, document.filePath()));
}
