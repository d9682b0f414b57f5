/*
 * Drives one tool command from start to end as an object that owns itself. The constructor sets
 * ToolActivity busy and the destructor clears it, so a flow's lifetime is the busy period. start()
 * refuses while busy. begin() saves the document, finds the package root and starts CompileRun.
 * Its finished signal is deferred to the event loop, where compiled() picks the compile window,
 * the Run Application window or the View Applet window. Every path ends in finish(), which deletes
 * the flow later, or in deletion when the application quits.
 */
#include "ToolFlow.h"

#include "AppletConsole.h"
#include "CompileWindow.h"
#include "OutputBox.h"
#include "RunWindow.h"
#include "ToolActivity.h"
#include "ToolCommands.h"
#include "ViewAppletWindow.h"
#include "documents/Document.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "java/SourceIntrospection.h"
#include "marks/CodeMarks.h"
#include "ui/Messages.h"
#include "ui/Workspace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

// Untitled documents count as unsaved even when unchanged, since they have no file to compile.
bool isUnsaved(const Document &document)
{
    return document.isUntitled() || document.isModified();
}

} // namespace

void ToolFlow::start(ToolAction action)
{
    // While a compile, run or applet is in progress the commands do nothing: the compile
    // window shows only when javac ends, so the keys still reach the editor meanwhile.
    if (ToolActivity::instance().isBusy())
        return;
    QWidget *frame = dialogParentWindow();
    EditorWindow *document = activeEditorWindow();
    // Returning here creates no flow, so nothing is marked busy.
    if (!frame || !document)
        return;
    (new ToolFlow(action, *document, frame))->begin();
}

ToolFlow::ToolFlow(ToolAction action, EditorWindow &document, QWidget *frame)
    : QObject(frame)
    , m_action(action)
    , m_document(&document)
    , m_frame(frame)
{
    // Busy is set before begin() can show a window, so a second command during the save prompt is
    // ignored.
    ToolActivity::instance().setBusy(true);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &ToolFlow::quitting);
}

ToolFlow::~ToolFlow()
{
    // The compile window and the console are children of the frame, not of the flow, so they are
    // deleted here; their QPointers are null if they are already gone.
    delete std::exchange(m_compileWindow, nullptr);
    delete std::exchange(m_console, nullptr);
    ToolActivity::instance().setBusy(false);
}

void ToolFlow::begin()
{
    // A refused or failed save ends the flow before anything is compiled.
    if (!saveIfNeeded())
        return finish();
    m_sourcePath = m_document->document().filePath();
    const std::optional<QString> className = qualifiedClassName(m_document->document().text());
    if (!className) {
        Messages::inform(invalidArgumentReport());
        return finish();
    }
    const QString root = classRootDirectory(*className, m_sourcePath);
    const QFileInfo rootFolder(root);
    // The package root must be a folder the process can enter.
    if (!rootFolder.isDir() || !rootFolder.isExecutable()) {
        Messages::inform(pathNotFoundReport());
        return finish();
    }

    // The window takes javac's output while it is still hidden.
    m_compileWindow = new CompileWindow(m_frame);
    m_compileWindow->setCompileFolder(root);
    // CompileRun gets the source path with the root's characters cut off, which relies on the root
    // being a prefix of the source path.
    m_compile = new CompileRun(root, m_sourcePath.mid(root.size()), this);
    connect(m_compile, &CompileRun::output, m_compileWindow, &CompileWindow::appendOutput);
    // What follows may show modal windows: not inside the signal of a process.
    connect(m_compile, &CompileRun::finished, this, [this, root](const CompileRun::Result &result) {
        // The compile output is marked in the code only when javac actually ran.
        if (result.started())
            CodeMarks::markCompileOutput(result.output, root);
        // The result is captured by value, so it outlives the signal's argument.
        QTimer::singleShot(0, this, [this, result] { compiled(result); });
    });
    m_compile->start(m_document->statusBar());
}

bool ToolFlow::saveIfNeeded()
{
    if (!isUnsaved(m_document->document()))
        return true;
    const auto answer = Messages::ask(
        tr("Before you can compile the code, the file must be saved.\r\nSave file now?"),
        QMessageBox::Yes | QMessageBox::No, Messages::Icon::Question);
    if (answer != QMessageBox::Yes)
        return false;
    const bool saved = saveDocument(*m_document);
    // m_document is checked again because the editor window may have closed during the save; a
    // save that leaves the document modified or untitled also counts as a failure.
    return m_document && saved && !isUnsaved(m_document->document());
}

void ToolFlow::compiled(const CompileRun::Result &result)
{
    if (!result.started()) {
        Messages::inform(result.failure, Messages::Icon::Critical);
        return finish();
    }
    const CompileOutcome outcome =
        decideCompileOutcome(result.exitStatus(), result.output, m_action);
    if (outcome.outputBox)
        Messages::inform(result.output);
    switch (outcome.next) {
    case CompileOutcome::Next::RunApplication:
        return showRunWindow();
    case CompileOutcome::Next::ViewApplet:
        return showViewAppletWindow();
    case CompileOutcome::Next::ShowWindow:
        return showCompileWindow(result, outcome.successLine);
    }
}

void ToolFlow::showCompileWindow(const CompileRun::Result &result, bool successLine)
{
    CompileWindow &window = *m_compileWindow;
    // The success line replaces the output, and a stopped compile's note is appended after it.
    if (successLine)
        window.outputBox()->setText(compileSuccessLine(m_sourcePath));
    if (result.exit.stopped)
        window.outputBox()->appendLine(stoppedLine());
    window.closeButton()->setFocus();
    // If the program quit while the window was open, the flow is already deleted and must not be
    // touched.
    if (!showModal(window))
        return;
    if (const auto target = window.jumpTarget())
        goToSourcePlace(*target);
    finish();
}

void ToolFlow::showRunWindow()
{
    // The compile window is not needed once another window takes over.
    delete std::exchange(m_compileWindow, nullptr);
    // The editor was free during the compile; the document may have been closed meanwhile.
    if (!m_document)
        return finish();
    RunWindow window(m_frame);
    window.load(m_sourcePath, m_document->document().text());
    if (!showModal(window))
        return;
    if (const auto target = window.jumpTarget())
        goToSourcePlace(*target);
    finish();
}

void ToolFlow::showViewAppletWindow()
{
    delete std::exchange(m_compileWindow, nullptr);
    if (!m_document)
        return finish();
    ViewAppletWindow window(m_frame);
    window.load(m_sourcePath, m_document->document().text());
    if (!showModal(window))
        return;
    // Only a View Applet window that leaves a viewer command goes on to the console; otherwise the
    // flow ends here.
    const std::optional<AppletViewerRun> viewer = window.appletViewerRun();
    if (!viewer)
        return finish();
    m_console = new AppletConsole(m_frame);
    // Here the flow ends when the console closes, not when this method returns.
    connect(m_console, &QDialog::finished, this, &ToolFlow::finish);
    m_console->runViewer(viewer->command, viewer->folder, viewer->showOutput);
}

bool ToolFlow::showModal(QDialog &dialog)
{
    // m_inModal keeps quitting() from deleting the flow while execModal is still running inside
    // it; the deletion then happens here, once the window has returned.
    m_inModal = true;
    Messages::execModal(dialog);
    m_inModal = false;
    if (m_quitting) {
        delete this;
        return false;
    }
    return true;
}

void ToolFlow::finish()
{
    // Deferred, so that a finish() called from inside the flow's own methods or lambdas does not
    // delete the object under them.
    deleteLater();
}

void ToolFlow::quitting()
{
    // Whatever runs ends now; a modal window open at the moment closes with the program, and
    // the flow ends when it has.
    m_quitting = true;
    // Outside a modal window the flow is deleted at once; inside one, showModal deletes it when
    // the window returns.
    if (!m_inModal)
        delete this;
}
