/*
 * Runs a compiled class with java in the package root, as often as asked, and lets the user type
 * into its standard input while it runs. load fills the class and arguments and sets the current
 * directory; run remembers the choice and waits in ExecuteCommand while DOSOutputs streams output
 * into the output box and emits runStarted. setRunning keeps the buttons, input line and End Input
 * in step with the run. After a run, activating a stack trace line closes the window on its source
 * place.
 */
#include "frmRunApp.h"

#include "CommandWindow.h"
#include "DOSOutputs.h"
#include "OutputBox.h"
#include "RunMemory.h"
#include "ToolCommands.h"
#include "ToolTexts.h"
#include "ToolWindow.h"
#include "java/SourceIntrospection.h"
#include "ui/KeyFilters.h"
#include "ui/Messages.h"

#include <QCloseEvent>
#include <QDir>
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
        // ShortcutOverride is taken too so no shortcut claims Ctrl+D first; only the KeyPress runs
        // the action, so one press ends input once.
        const bool key =
            event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (!key)
            return QObject::eventFilter(watched, event);
        const auto *press = static_cast<QKeyEvent *>(event);
        // Exactly Ctrl with no other modifier: Ctrl+Shift+D passes through to the line edit.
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

frmRunApp::frmRunApp(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRunApp"));
    setWindowTitle(tr("Run Application"));
    ToolWindow::setFixedDialogFrame(this);

    m_label1 = new QLabel(tr("Entire Class Name (including package)"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_className = new QLineEdit(this);
    m_className->setObjectName(QStringLiteral("txtCN"));
    CharacterFilter::install(m_className, &IsClassNameCharacter);
    m_label2 = new QLabel(tr("Command Line Arguments"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_arguments = new QLineEdit(this);
    m_arguments->setObjectName(QStringLiteral("txtArgs"));
    m_arguments->setToolTip(UserArgumentsRules());
    m_output = new OutputBox(this);
    m_output->setObjectName(QStringLiteral("txtOutput"));
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("txtInput"));
    m_input->setPlaceholderText(tr("Input to the program: Enter sends the line"));
    m_closeInput = new QPushButton(tr("End &Input"), this);
    m_closeInput->setObjectName(QStringLiteral("cmdCloseInput"));
    m_closeInput->setToolTip(tr("Ends the program's input, as Ctrl+D does in a terminal"));

    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("picButtons"));
    m_run = new QPushButton(tr("&Run"), m_buttons);
    m_run->setObjectName(QStringLiteral("cmdRun"));
    m_stop = new QPushButton(tr("S&top"), m_buttons);
    m_stop->setObjectName(QStringLiteral("cmdStop"));
    m_startCW = new QPushButton(tr("&Start Command Window"), m_buttons);
    m_startCW->setObjectName(QStringLiteral("cmdStartCW"));
    m_clear = new QPushButton(tr("C&lear"), m_buttons);
    m_clear->setObjectName(QStringLiteral("cmdClear"));
    m_close = new QPushButton(tr("&Close"), m_buttons);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    // With auto-default off on every button, Run stays the only default button whichever button
    // has focus.
    for (QPushButton *button : {m_closeInput, m_run, m_stop, m_startCW, m_clear, m_close})
        button->setAutoDefault(false);
    m_run->setDefault(true);

    m_dos = new DOSOutputs(this);
    // The program gets an open standard input that the input line and End Input feed and close.
    m_dos->setInputEnabled(true);
    connect(m_dos, &DOSOutputs::ReceiveOutputs, m_output, &OutputBox::appendText);
    connect(m_run, &QPushButton::clicked, this, &frmRunApp::run);
    connect(m_stop, &QPushButton::clicked, m_dos, &DOSOutputs::stop);
    connect(m_startCW, &QPushButton::clicked, this, [] { StartCommandWindow(); });
    connect(m_clear, &QPushButton::clicked, m_output, &OutputBox::clear);
    // After Close the DOSOutputs is gone, so every member that uses m_dos checks it for null
    // first.
    connect(m_close, &QPushButton::clicked, this, [this] {
        delete m_dos;
        m_dos = nullptr;
        accept();
    });
    m_input->installEventFilter(
        new KeyAction(m_input, KeyAction::Key::Enter, [this] { sendInputLine(); }));
    m_input->installEventFilter(new EndOfInputKey(m_input, [this] { closeInput(); }));
    connect(m_closeInput, &QPushButton::clicked, this, &frmRunApp::closeInput);
    // Once the program is there to take input, the input line is ready for it.
    connect(m_dos, &DOSOutputs::runStarted, this, [this] {
        setRunning(true);
        m_input->setFocus();
    });
    // A stack trace line leads to its source once the program has ended.
    m_output->setLineActivation([this](int line) {
        // Lines are not followed while a program runs, so the window never closes under it; the
        // place is kept only if its source exists under the package root.
        if (m_dos && m_dos->isRunning())
            return false;
        const QStringList text = m_output->lines(line, 1);
        m_jumpTarget =
            ExistingPlace(text.isEmpty() ? std::nullopt : StackTracePlace(text[0]), m_root);
        if (m_jumpTarget)
            accept();
        return m_jumpTarget.has_value();
    });
    setRunning(false);
    placeControls();
}

frmRunApp::~frmRunApp() = default;

void frmRunApp::placeControls()
{
    ToolWindow::sizeToScreen(this, 0.7, 0.7);
    const auto x = [this](int pixels) { return ToolWindow::scaledX(pixels, this); };
    const auto y = [this](int pixels) { return ToolWindow::scaledY(pixels, this); };
    const int w = width();
    const int h = height();
    // The labels get the room their captions need when the font is wider than designed.
    const int labelWidth =
        qMax(x(193), qMax(m_label1->sizeHint().width(), m_label2->sizeHint().width()));
    // Example: with both captions narrower than 193 scaled pixels, the boxes start at 8 + 193 + 7
    // = 208 scaled pixels.
    const int boxLeft = x(8) + labelWidth + x(7);
    m_label1->setGeometry(x(8), y(12), labelWidth, y(17));
    m_className->setGeometry(boxLeft, y(8), w - boxLeft - x(8), y(25));
    m_label2->setGeometry(x(8), y(44), labelWidth, y(17));
    m_arguments->setGeometry(boxLeft, y(40), w - boxLeft - x(8), y(25));
    // The input line and its button stand between the output and the buttons.
    m_output->setGeometry(x(8), y(72), w - x(16), h - y(145));
    const int closeInputWidth = qMax(x(97), m_closeInput->sizeHint().width());
    // The input line leaves room for the button plus margins: 8 on each side and 7 between, 23 in
    // all.
    m_input->setGeometry(x(8), h - y(66), w - x(23) - closeInputWidth, y(25));
    m_closeInput->setGeometry(w - x(8) - closeInputWidth, h - y(66), closeInputWidth, y(25));

    const int startWidth = qMax(x(145), m_startCW->sizeHint().width());
    const QList<QPushButton *> row{m_run, m_stop, m_startCW, m_clear, m_close};
    // Four 73-pixel buttons, the Start Command Window button and four 7-pixel gaps; at the
    // designed widths 292 + 145 + 28 = 465 scaled pixels, right-aligned 8 in from the edge.
    const int panelWidth = x(73) * 4 + startWidth + x(7) * 4;
    m_buttons->setGeometry(w - panelWidth - x(8), h - y(33), panelWidth, y(25));
    int left = 0;
    for (QPushButton *button : row) {
        const int width = button == m_startCW ? startWidth : x(73);
        button->setGeometry(left, 0, width, y(25));
        left += width + x(7);
    }
}

void frmRunApp::load(const QString &sourcePath, const QString &sourceText)
{
    m_sourcePath = sourcePath;
    // A package declaration without ";" counts as none; the compile has caught it already.
    const QString declared =
        qualifiedClassName(sourceText).value_or(classNameFromSource(sourceText));
    // A remembered run wins over the declaration and brings back its arguments; otherwise the
    // arguments start empty.
    const RunChoice choice = RememberedRun(sourcePath).value_or(RunChoice{declared, QString()});
    m_className->setText(choice.className);
    // The cursor goes to the end of the name, where the class part is.
    m_className->setCursorPosition(m_className->text().size());
    m_arguments->setText(choice.arguments);
    // The package root is where the compile ran, whatever class the user runs there.
    m_root = classRootDirectory(declared, sourcePath);
    QDir::setCurrent(m_root); // a failure is ignored
}

void frmRunApp::setRunning(bool running)
{
    for (QPushButton *button : {m_run, m_startCW, m_clear, m_close})
        button->setEnabled(!running);
    m_stop->setEnabled(running);
    // Input needs both a running program and an input not yet closed, so after End Input the input
    // controls stay disabled while Stop stays enabled.
    const bool input = running && m_dos && m_dos->isInputOpen();
    m_input->setEnabled(input);
    m_closeInput->setEnabled(input);
}

void frmRunApp::run()
{
    // A second Run while one is going, or a Run after Close, does nothing.
    if (!m_dos || m_dos->isRunning())
        return;
    RememberRun(m_sourcePath, {m_className->text(), m_arguments->text()});
    if (!m_output->isEmpty())
        m_output->appendText(QStringLiteral("\r\n"));
    m_dos->setCommand(RunCommand(m_className->text(), m_arguments->text()));
    // Focus is saved before setRunning disables the buttons, since the focused widget may be one
    // of them.
    m_focusBeforeRun = focusWidget();
    setRunning(true);
    m_dos->ExecuteCommand();
    // Nothing is reported or reset once the DOSOutputs is gone.
    if (!m_dos)
        return;
    if (!m_dos->started())
        Messages::inform(StartFailureMessage(m_dos->command(), m_dos->failure()),
                         Messages::Icon::Critical);
    if (m_dos->wasStopped())
        m_output->appendLine(StoppedLine());
    setRunning(false);
    // QPointer clears itself if the saved widget was destroyed, and a disabled widget does not get
    // the focus back.
    if (m_focusBeforeRun && m_focusBeforeRun->isEnabled())
        m_focusBeforeRun->setFocus();
}

void frmRunApp::sendInputLine()
{
    // A line that could not be written is neither echoed nor cleared, so the user keeps the typed
    // text.
    if (!m_dos || !m_dos->writeInput(m_input->text() + QLatin1Char('\n')))
        return;
    // Shown as a terminal shows what is typed.
    m_output->appendText(m_input->text() + QLatin1Char('\n'));
    m_input->clear();
}

void frmRunApp::closeInput()
{
    if (!m_dos)
        return;
    m_dos->closeInput();
    // The buttons follow whether the program still runs; with input closed, the input controls
    // stay disabled either way.
    setRunning(m_dos->isRunning());
}

void frmRunApp::reject()
{
    // Esc during a run stops the program; the window stays.
    if (m_dos && m_dos->isRunning()) {
        m_dos->stop();
        return;
    }
    QDialog::reject();
}

void frmRunApp::closeEvent(QCloseEvent *event)
{
    // The close is refused and the program stopped; a close after the run has ended goes through.
    if (m_dos && m_dos->isRunning()) {
        m_dos->stop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
