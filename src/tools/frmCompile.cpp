/*
 * Compiles the document of an editor window with javac and decides what comes next, all inside
 * load before the window is shown. load saves an unsaved document on request, finds the package
 * root, makes it the current directory and runs javac through DOSOutputs, whose output streams
 * into the output box through receiveOutputs. Activating an output line turns a compiler message
 * into a source place under that root and closes the window on it.
 */
#include "frmCompile.h"

#include "DOSOutputs.h"
#include "OutputBox.h"
#include "ToolCommands.h"
#include "ToolTexts.h"
#include "ToolWindow.h"
#include "documents/Document.h"
#include "documents/EditorWindow.h"
#include "documents/FileCommands.h"
#include "java/SourceIntrospection.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>

namespace {

// A document with no file yet counts as unsaved even when unmodified.
bool isUnsaved(const Document &document)
{
    return document.isUntitled() || document.isModified();
}

// While javac runs the compile window is not yet shown: the document's status bar says what
// is going on and offers a Stop button, both gone when the compile ends.
class CompileProgress
{
public:
    CompileProgress(EditorWindow &document, const QString &fileName, DOSOutputs &dos)
        : m_statusBar(document.statusBar())
    {
        m_statusBar->showMessage(frmCompile::tr("Compiling %1...").arg(fileName));
        m_stop = new QPushButton(frmCompile::tr("Stop"), m_statusBar);
        m_stop->setObjectName(QStringLiteral("cmdStopCompile"));
        m_statusBar->addPermanentWidget(m_stop);
        QObject::connect(m_stop, &QPushButton::clicked, &dos, &DOSOutputs::stop);
    }
    ~CompileProgress()
    {
        // QPointer turns both steps into no-ops when the document's status bar, and the button
        // with it, were destroyed during the compile.
        delete m_stop;
        if (m_statusBar)
            m_statusBar->clearMessage();
    }
    CompileProgress(const CompileProgress &) = delete;
    CompileProgress &operator=(const CompileProgress &) = delete;

private:
    QPointer<QStatusBar> m_statusBar; // the document may close during the compile
    QPointer<QPushButton> m_stop;
};

} // namespace

frmCompile::frmCompile(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCompile"));
    setWindowTitle(tr("Debug Window"));
    ToolWindow::setFixedDialogFrame(this);

    m_output = new OutputBox(this);
    m_output->setObjectName(QStringLiteral("txtOutput"));
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setDefault(true);
    // Close deletes the DOSOutputs before accepting, so objDOS returns null afterwards.
    connect(m_close, &QPushButton::clicked, this, [this] {
        delete m_dos;
        m_dos = nullptr;
        accept();
    });
    m_output->setLineActivation([this](int line) {
        // Three lines from the chosen one are parsed as one compiler message; the place is kept
        // only if it exists under the folder javac ran in.
        m_jumpTarget = ExistingPlace(CompilerMessagePlace(m_output->lines(line, 3), 0), m_root);
        if (m_jumpTarget)
            accept();
        return m_jumpTarget.has_value();
    });
    placeControls();
}

frmCompile::~frmCompile() = default;

void frmCompile::placeControls()
{
    ToolWindow::sizeToScreen(this, 0.7, 0.5);
    const auto x = [this](int pixels) { return ToolWindow::scaledX(pixels, this); };
    const auto y = [this](int pixels) { return ToolWindow::scaledY(pixels, this); };
    const int w = width();
    const int h = height();
    m_output->setGeometry(x(8), y(8), w - x(16), h - y(48));
    m_close->setGeometry(w - x(129), h - y(33), x(121), y(25));
}

frmCompile::Next frmCompile::load(EditorWindow &window, int pendingToolAction)
{
    // The editor window may go away during the save, so it is checked through the pointer
    // afterwards; a refused or failed save ends the compile.
    QPointer<EditorWindow> source(&window);
    if (isUnsaved(window.document())) {
        const auto answer = Messages::ask(
            tr("Before you can compile the code, the file must be saved.\r\nSave file now?"),
            QMessageBox::Yes | QMessageBox::No, Messages::Icon::Question);
        if (answer != QMessageBox::Yes)
            return Next::Close;
        const bool saved = saveDocument(window);
        if (!source || !saved || isUnsaved(source->document()))
            return Next::Close;
    }

    m_dos = new DOSOutputs(this);
    connect(m_dos, &DOSOutputs::ReceiveOutputs, this, &frmCompile::receiveOutputs);

    const QString sourcePath = window.document().filePath();
    const std::optional<QString> className = qualifiedClassName(window.document().text());
    if (!className) {
        Messages::inform(InvalidArgumentReport());
        return Next::Close;
    }
    const QString root = classRootDirectory(*className, sourcePath);
    // Cutting the root's length off the source path leaves the path javac is given relative to the
    // new current directory.
    const QString belowRoot = sourcePath.mid(root.size());
    m_root = root;
    if (!QDir::setCurrent(root)) {
        Messages::inform(PathNotFoundReport());
        return Next::Close;
    }

    m_dos->setCommand(CompileCommand(belowRoot));
    QString output;
    {
        // The scope removes the status-bar Stop button and message as soon as ExecuteCommand
        // returns, before any message box appears.
        const CompileProgress progress(window, QFileInfo(sourcePath).fileName(), *m_dos);
        output = m_dos->ExecuteCommand();
    }
    if (!m_dos->started())
        Messages::inform(StartFailureMessage(m_dos->command(), m_dos->failure()),
                         Messages::Icon::Critical);

    // Start success, exit status, output and the pending tool action together choose between a
    // message box, this window, closing, or handing over to Run Application or View Applet.
    const CompileOutcome outcome =
        DecideCompileOutcome(m_dos->started(), m_dos->exitStatus(), output, pendingToolAction);
    if (outcome.outputBox)
        Messages::inform(output);
    switch (outcome.next) {
    case CompileOutcome::Next::CloseSilently:
        return Next::Close;
    case CompileOutcome::Next::RunApplication:
        return Next::RunApplication;
    case CompileOutcome::Next::ViewApplet:
        return Next::ViewApplet;
    case CompileOutcome::Next::ShowWindow:
        break;
    }
    if (outcome.successLine)
        m_output->setText(CompileSuccessLine(root + belowRoot));
    if (m_dos->wasStopped())
        m_output->appendLine(StoppedLine());
    m_close->setFocus();
    return Next::Show;
}

void frmCompile::receiveOutputs(const QString &commandOutputs)
{
    m_output->appendText(WithCrLfLineBreaks(commandOutputs));
}
