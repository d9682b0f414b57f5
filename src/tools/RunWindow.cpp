#include "RunWindow.h"

#include "CommandWindow.h"
#include "JdkCommands.h"
#include "OutputBox.h"
#include "RunMemory.h"
#include "ToolCommands.h"
#include "ToolProcess.h"
#include "ToolTexts.h"
#include "ToolWindow.h"
#include "java/MainClasses.h"
#include "java/PackageFolder.h"
#include "java/SourceIntrospection.h"
#include "jdk/JdkSettings.h"
#include "ui/FileDialog.h"
#include "ui/KeyFilters.h"
#include "ui/Messages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Ctrl+D in the input line ends the program's input, as in a terminal. The line edit would
// take the key for itself (it deletes a character), so it is caught before it gets there.
class EndOfInputKey : public QObject
{
public:
    EndOfInputKey(QObject *parent, std::function<void()> action)
        : QObject(parent)
        , m_action(std::move(action))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool key =
            event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (!key)
            return QObject::eventFilter(watched, event);
        const auto *press = static_cast<QKeyEvent *>(event);
        if (press->key() != Qt::Key_D || press->modifiers() != Qt::ControlModifier)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress)
            m_action();
        event->accept();
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

RunWindow::RunWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRunApp"));
    setWindowTitle(tr("Run Application"));
    ToolWindow::setFixedDialogFrame(this);

    m_classNameLabel = new QLabel(tr("Entire Class Name (including package)"), this);
    m_classNameLabel->setObjectName(QStringLiteral("Label1"));
    // An editable list: the user may type any class, and a source with several classes that
    // can be launched offers them all.
    m_classList = new QComboBox(this);
    m_classList->setObjectName(QStringLiteral("cboCN"));
    m_classList->setEditable(true);
    m_classList->setInsertPolicy(QComboBox::NoInsert);
    m_className = m_classList->lineEdit();
    m_className->setObjectName(QStringLiteral("txtCN"));
    CharacterFilter::install(m_className, &isClassNameCharacter);
    m_argumentsLabel = new QLabel(tr("Command Line Arguments"), this);
    m_argumentsLabel->setObjectName(QStringLiteral("Label2"));
    m_arguments = new QLineEdit(this);
    m_arguments->setObjectName(QStringLiteral("txtArgs"));
    m_arguments->setToolTip(userArgumentsRules());
    m_output = new OutputBox(this);
    m_output->setObjectName(QStringLiteral("txtOutput"));
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("txtInput"));
    m_endInput = new QPushButton(tr("End &Input"), this);
    m_endInput->setObjectName(QStringLiteral("cmdCloseInput"));
    m_endInput->setToolTip(tr("Ends the program's input, as Ctrl+D does in a terminal"));
    m_inputFileButton = new QPushButton(tr("Input from &File..."), this);
    m_inputFileButton->setObjectName(QStringLiteral("cmdInputFile"));
    m_inputFileButton->setToolTip(
        tr("A file the program reads as its standard input; cancel the choice to type the input"));
    m_jdkLabel = new QLabel(this);
    m_jdkLabel->setObjectName(QStringLiteral("lblJdk"));

    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("picButtons"));
    m_run = new QPushButton(tr("&Run"), m_buttons);
    m_run->setObjectName(QStringLiteral("cmdRun"));
    m_stop = new QPushButton(tr("S&top"), m_buttons);
    m_stop->setObjectName(QStringLiteral("cmdStop"));
    m_commandWindow = new QPushButton(tr("&Start Command Window"), m_buttons);
    m_commandWindow->setObjectName(QStringLiteral("cmdStartCW"));
    m_clear = new QPushButton(tr("C&lear"), m_buttons);
    m_clear->setObjectName(QStringLiteral("cmdClear"));
    m_close = new QPushButton(tr("&Close"), m_buttons);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton *button :
         {m_endInput, m_inputFileButton, m_run, m_stop, m_commandWindow, m_clear, m_close})
        button->setAutoDefault(false);
    m_run->setDefault(true);

    m_process = new ToolProcess(this);
    // Standard error is shown with standard output, as a terminal shows it, in its own colour.
    connect(m_process, &ToolProcess::standardOutput, m_output, &OutputBox::appendText);
    connect(m_process, &ToolProcess::standardError, m_output, &OutputBox::appendError);
    connect(m_process, &ToolProcess::finished, this, &RunWindow::finished);
    connect(m_process, &ToolProcess::failedToStart, this, &RunWindow::failedToStart);
    // Once the program is there to take input, the input line is ready for it.
    connect(m_process, &ToolProcess::started, this, [this] {
        setRunning(true);
        m_input->setFocus();
    });
    connect(m_run, &QPushButton::clicked, this, &RunWindow::run);
    connect(m_stop, &QPushButton::clicked, m_process, &ToolProcess::stop);
    connect(m_commandWindow, &QPushButton::clicked, this, [this] { startCommandWindow(m_root); });
    connect(m_clear, &QPushButton::clicked, m_output, &OutputBox::clear);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    m_input->installEventFilter(
        new KeyAction(m_input, KeyAction::Key::Enter, [this] { sendInputLine(); }));
    m_input->installEventFilter(new EndOfInputKey(m_input, [this] { endInput(); }));
    connect(m_endInput, &QPushButton::clicked, this, &RunWindow::endInput);
    connect(m_inputFileButton, &QPushButton::clicked, this, &RunWindow::chooseInputFile);
    // A stack trace line leads to its source once the program has ended.
    m_output->setLineActivation([this](int line) {
        if (isRunning())
            return false;
        const QStringList text = m_output->lines(line, 1);
        m_jumpTarget =
            existingPlace(text.isEmpty() ? std::nullopt : stackTracePlace(text[0]), m_root);
        if (m_jumpTarget)
            accept();
        return m_jumpTarget.has_value();
    });
    setRunning(false);
    placeControls();
}

RunWindow::~RunWindow() = default;

void RunWindow::placeControls()
{
    ToolWindow::sizeToScreen(this, 0.7, 0.7);
    const auto x = [this](int pixels) { return ToolWindow::scaledX(pixels, this); };
    const auto y = [this](int pixels) { return ToolWindow::scaledY(pixels, this); };
    const int w = width();
    const int h = height();
    // The labels get the room their captions need when the font is wider than designed.
    const int labelWidth = qMax(
        x(193), qMax(m_classNameLabel->sizeHint().width(), m_argumentsLabel->sizeHint().width()));
    const int boxLeft = x(8) + labelWidth + x(7);
    m_classNameLabel->setGeometry(x(8), y(12), labelWidth, y(17));
    m_classList->setGeometry(boxLeft, y(8), w - boxLeft - x(8), y(25));
    m_argumentsLabel->setGeometry(x(8), y(44), labelWidth, y(17));
    m_arguments->setGeometry(boxLeft, y(40), w - boxLeft - x(8), y(25));
    // The input line and its button stand between the output and the buttons.
    m_output->setGeometry(x(8), y(72), w - x(16), h - y(145));
    const int endInputWidth = qMax(x(97), m_endInput->sizeHint().width());
    const int inputFileWidth = qMax(x(160), m_inputFileButton->sizeHint().width());
    m_input->setGeometry(x(8), h - y(66), w - x(30) - endInputWidth - inputFileWidth, y(25));
    m_endInput->setGeometry(w - x(15) - endInputWidth - inputFileWidth, h - y(66), endInputWidth,
                            y(25));
    m_inputFileButton->setGeometry(w - x(8) - inputFileWidth, h - y(66), inputFileWidth, y(25));

    const int commandWindowWidth = qMax(x(145), m_commandWindow->sizeHint().width());
    const QList<QPushButton *> row{m_run, m_stop, m_commandWindow, m_clear, m_close};
    const int panelWidth = x(73) * 4 + commandWindowWidth + x(7) * 4;
    m_buttons->setGeometry(w - panelWidth - x(8), h - y(33), panelWidth, y(25));
    m_jdkLabel->setGeometry(x(8), h - y(29), w - panelWidth - x(23), y(17));
    int left = 0;
    for (QPushButton *button : row) {
        const int width = button == m_commandWindow ? commandWindowWidth : x(73);
        button->setGeometry(left, 0, width, y(25));
        left += width + x(7);
    }
}

void RunWindow::load(const QString &sourcePath, const QString &sourceText, const ToolJdk &jdk)
{
    m_sourcePath = sourcePath;
    m_jdk = jdk;
    m_jdkLabel->setText(jdk.javaLabel());
    // A package declaration without ";" counts as none; the compile has caught it already.
    const QString declared =
        qualifiedClassName(sourceText).value_or(classNameFromSource(sourceText));
    const QString package = packageFromSource(sourceText, true).value_or(QString());
    const MainClassProposal proposal = proposeMainClasses(sourceText, sourcePath, jdk.feature());
    QStringList classes;
    for (const QString &name : proposal.classes)
        classes.append(package + name);
    m_classList->clear();
    m_classList->addItems(classes);
    // With no class to propose, the one the source declares, so that java says what it misses.
    const QString proposed = classes.isEmpty() ? declared : classes.constFirst();
    const RunChoice choice = rememberedRun(sourcePath).value_or(RunChoice{proposed, {}, {}});
    m_className->setText(choice.className);
    m_className->setCursorPosition(m_className->text().size());
    m_arguments->setText(choice.arguments);
    setInputFile(choice.inputFile);
    if (!proposal.message.isEmpty())
        m_output->appendLine(proposal.message);
    // javac does not mind where a source lies, the launcher does: say so before a run fails.
    const QString packageName = packageFromSource(sourceText, false).value_or(QString());
    if (const QString mismatch = packageFolderMismatch(sourcePath, packageName);
        !mismatch.isEmpty())
        m_output->appendLine(mismatch);
    // The package root is where the compile ran, whatever class the user runs there.
    m_root = classRootDirectory(declared, sourcePath);
    m_classPath = currentClassPath(m_root);
}

void RunWindow::showCompilerWarnings(const QString &text)
{
    m_output->appendWarning(text);
}

bool RunWindow::isRunning() const
{
    return m_process->isRunning();
}

void RunWindow::setRunning(bool running)
{
    for (QPushButton *button : {m_run, m_commandWindow, m_clear, m_close, m_inputFileButton})
        button->setEnabled(!running);
    m_stop->setEnabled(running);
    const bool input = running && m_process->isInputOpen();
    m_input->setEnabled(input);
    m_endInput->setEnabled(input);
}

void RunWindow::run()
{
    if (isRunning())
        return;
    rememberRun(m_sourcePath, {m_className->text(), m_arguments->text(), m_inputFile});
    if (!m_output->isEmpty())
        m_output->appendText(QStringLiteral("\r\n"));
    m_process->setCommand(jdkRunCommand(m_jdk.java(), Settings::JavaOptions.load(), m_classPath,
                                        m_className->text(), m_arguments->text()));
    m_process->setWorkingDirectory(m_root);
    m_process->setInput(m_inputFile.isEmpty() ? ToolProcess::Input::Pipe : ToolProcess::Input::File,
                        m_inputFile);
    setRunning(true);
    m_runTime.start();
    m_process->start();
}

void RunWindow::finished(const ToolExit &exit)
{
    m_output->appendLine(runEndLine(exit, m_runTime.elapsed()));
    runEnded();
}

void RunWindow::failedToStart(const QString &message)
{
    Messages::inform(startFailureMessage(m_process->command(), message), Messages::Icon::Critical);
    runEnded();
}

void RunWindow::runEnded()
{
    setRunning(false);
    // Keys typed for a program that has just ended go to its output, where they do nothing,
    // rather than into the class name, where Enter would start another run.
    m_output->setFocus();
}

void RunWindow::sendInputLine()
{
    if (!m_process->writeInput(m_input->text() + QLatin1Char('\n')))
        return;
    // Shown as a terminal shows what is typed.
    m_output->appendText(m_input->text() + QLatin1Char('\n'));
    m_input->clear();
}

void RunWindow::endInput()
{
    // As in a terminal, the text typed so far reaches the program before the end of its input.
    const QString pending = m_input->text();
    if (!pending.isEmpty() && m_process->writeInput(pending)) {
        m_output->appendText(pending + QLatin1Char('\n'));
        m_input->clear();
    }
    m_process->closeInput();
    setRunning(isRunning());
}

void RunWindow::chooseInputFile()
{
    FileDialog dialog(tr("Input from File"), tr("All Files (*)"));
    dialog.setInitialFolder(m_inputFile.isEmpty() ? m_root : QFileInfo(m_inputFile).absolutePath());
    // Cancelled: the input is typed again.
    setInputFile(dialog.show(FileDialog::Mode::Open, this).value_or(QString()));
}

void RunWindow::setInputFile(const QString &path)
{
    m_inputFile = path;
    m_input->setPlaceholderText(path.isEmpty() ? tr("Input to the program: Enter sends the line")
                                               : tr("Input from %1").arg(path));
    m_inputFileButton->setText(path.isEmpty()
                                   ? tr("Input from &File...")
                                   : tr("Input from &File: %1").arg(QFileInfo(path).fileName()));
}

void RunWindow::reject()
{
    // Esc during a run stops the program; the window stays.
    if (isRunning()) {
        m_process->stop();
        return;
    }
    QDialog::reject();
}

void RunWindow::closeEvent(QCloseEvent *event)
{
    if (isRunning()) {
        m_process->stop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
