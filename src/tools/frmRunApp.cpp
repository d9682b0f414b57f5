#include "frmRunApp.h"

#include "CommandWindow.h"
#include "DOSOutputs.h"
#include "OutputBox.h"
#include "ToolTexts.h"
#include "ToolWindow.h"
#include "java/SourceIntrospection.h"
#include "ui/KeyFilters.h"
#include "ui/Messages.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    m_output = new OutputBox(this);
    m_output->setObjectName(QStringLiteral("txtOutput"));

    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("picButtons"));
    m_run = new QPushButton(tr("&Run"), m_buttons);
    m_run->setObjectName(QStringLiteral("cmdRun"));
    m_startCW = new QPushButton(tr("&Start Command Window"), m_buttons);
    m_startCW->setObjectName(QStringLiteral("cmdStartCW"));
    m_clear = new QPushButton(tr("C&lear"), m_buttons);
    m_clear->setObjectName(QStringLiteral("cmdClear"));
    m_close = new QPushButton(tr("&Close"), m_buttons);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton *button : {m_run, m_startCW, m_clear, m_close})
        button->setAutoDefault(false);
    m_run->setDefault(true);

    m_dos = new DOSOutputs(this);
    connect(m_dos, &DOSOutputs::ReceiveOutputs, m_output, &OutputBox::appendText);
    connect(m_run, &QPushButton::clicked, this, &frmRunApp::run);
    connect(m_startCW, &QPushButton::clicked, this, [] { StartCommandWindow(); });
    connect(m_clear, &QPushButton::clicked, m_output, &OutputBox::clear);
    connect(m_close, &QPushButton::clicked, this, [this] {
        delete m_dos;
        m_dos = nullptr;
        accept();
    });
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
    const int boxLeft = x(8) + labelWidth + x(7);
    m_label1->setGeometry(x(8), y(12), labelWidth, y(17));
    m_className->setGeometry(boxLeft, y(8), w - boxLeft - x(8), y(25));
    m_label2->setGeometry(x(8), y(44), labelWidth, y(17));
    m_arguments->setGeometry(boxLeft, y(40), w - boxLeft - x(8), y(25));
    m_output->setGeometry(x(8), y(72), w - x(16), h - y(112));

    const int startWidth = qMax(x(145), m_startCW->sizeHint().width());
    const int panelWidth = x(73) * 3 + startWidth + x(7) * 3;
    m_buttons->setGeometry(w - panelWidth - x(8), h - y(33), panelWidth, y(25));
    int left = 0;
    for (QPushButton *button : {m_run, m_startCW, m_clear, m_close}) {
        const int width = button == m_startCW ? startWidth : x(73);
        button->setGeometry(left, 0, width, y(25));
        left += width + x(7);
    }
}

void frmRunApp::load(const QString &sourcePath, const QString &sourceText)
{
    m_readsInput = sourceText.contains(QLatin1String("System.in"));
    if (m_readsInput) {
        // The runner gives the program no input: offer a command window instead.
        m_run->setEnabled(false);
        m_run->setDefault(false);
        m_startCW->setDefault(true);
    }
    // A package declaration without ";" counts as none; the compile has caught it already.
    m_className->setText(QualifiedClassName(sourceText).value_or(ClassNameFromSource(sourceText)));
    m_className->setCursorPosition(m_className->text().size());
    QDir::setCurrent(ClassRootDirectory(m_className->text(), sourcePath)); // a failure is ignored
}

void frmRunApp::setButtonsEnabled(bool enabled)
{
    m_run->setEnabled(enabled && !m_readsInput);
    for (QPushButton *button : {m_startCW, m_clear, m_close})
        button->setEnabled(enabled);
}

void frmRunApp::run()
{
    if (!m_dos || m_dos->isRunning())
        return;
    setButtonsEnabled(false);
    if (!m_output->isEmpty())
        m_output->appendText(QStringLiteral("\r\n"));
    m_dos->setCommandLine(RunCommandLine(m_className->text(), m_arguments->text()));
    m_dos->ExecuteCommand();
    if (!m_dos->started())
        Messages::inform(m_dos->failure(), Messages::Icon::Critical);
    setButtonsEnabled(true);
}

void frmRunApp::reject()
{
    if (m_dos && m_dos->isRunning())
        return;
    QDialog::reject();
}

void frmRunApp::closeEvent(QCloseEvent *event)
{
    if (m_dos && m_dos->isRunning()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
