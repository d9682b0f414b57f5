#include "ToolCommands.h"

#include "CommandWindow.h"
#include "ToolTexts.h"
#include "documents/Document.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "documents/TextBox.h"
#include "frmCompile.h"
#include "frmRunApp.h"
#include "frmViewApplet.h"
#include "java/SourceIntrospection.h"
#include "ui/FileDialog.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopedValueRollback>

int PendingToolAction = CompileOnly;

void ShowCompileWindow(int pendingToolAction)
{
    // While a compile, run or applet is in progress the commands do nothing: the compile
    // window shows only when javac ends, so the keys still reach the editor meanwhile.
    static bool inProgress = false;
    if (inProgress)
        return;
    const QScopedValueRollback guard(inProgress, true);
    PendingToolAction = pendingToolAction;
    QWidget *frame = dialogParentWindow();
    if (!frame || !activeEditorWindow())
        return;
    const QPointer<EditorWindow> document = activeEditorWindow();

    frmCompile::Next next = frmCompile::Next::Close;
    {
        frmCompile window(frame);
        next = window.load(*document, PendingToolAction);
        if (next == frmCompile::Next::Show) {
            Messages::execModal(window);
            if (const auto target = window.jumpTarget())
                GoToSourcePlace(*target);
            return;
        }
    }
    // The compile let events through; the document may have been closed meanwhile.
    if (!document)
        return;
    const Document &source = document->document();
    const QString sourcePath = source.filePath();
    const QString sourceText = source.text();
    if (next == frmCompile::Next::RunApplication) {
        frmRunApp window(frame);
        window.load(sourcePath, sourceText);
        Messages::execModal(window);
        if (const auto target = window.jumpTarget())
            GoToSourcePlace(*target);
    } else if (next == frmCompile::Next::ViewApplet) {
        frmViewApplet window(frame);
        window.load(sourcePath, sourceText);
        Messages::execModal(window);
    }
}

std::optional<SourcePlace> ExistingPlace(const std::optional<SourcePlace> &place,
                                         const QString &folder)
{
    if (!place)
        return std::nullopt;
    const QFileInfo file(QDir(folder).filePath(place->file));
    if (!file.isFile())
        return std::nullopt;
    return SourcePlace{file.absoluteFilePath(), place->line, place->column};
}

void GoToSourcePlace(const SourcePlace &place)
{
    EditorWindow *document = openDocumentFile(place.file);
    if (!document || !document->goToLine(place.line))
        return;
    if (place.column > 1) {
        TextBox *text = document->textBox();
        text->setSelection(text->selStart() + place.column - 1, 0);
        document->showCaretLine();
    }
}

void StartCommandWindowFromFrame()
{
    StartCommandWindow();
}

void StartCommandWindowFromEditor(EditorWindow &window)
{
    const Document &document = window.document();
    QString directory;
    if (!document.isUntitled()) {
        const QString text = document.text();
        // A package declaration without ";" counts as no package here.
        const QString className = qualifiedClassName(text).value_or(classNameFromSource(text));
        directory = classRootDirectory(className, document.filePath());
    } else if (Workspace *workspace = Workspace::instance()) {
        directory = workspace->openSaveDialog().initialFolder();
    }
    QDir::setCurrent(directory); // a failure leaves the current directory as it was
    StartCommandWindow();
}
