/*
 * Builds a fixed-frame dialog holding an output box and a default Close button, sized to a share
 * of the screen. Activating an output line tries to turn it into a compiler message's place; the
 * dialog is accepted only when that place exists.
 */
#include "CompileWindow.h"

#include "OutputBox.h"
#include "ToolCommands.h"
#include "ToolTexts.h"
#include "ToolWindow.h"

#include <QPushButton>

CompileWindow::CompileWindow(QWidget *parent)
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
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    m_output->setLineActivation([this](int line) {
        // The message's place is read from the output lines at the activated one, resolved against
        // the compile folder, and kept only when existingPlace finds it.
        m_jumpTarget =
            existingPlace(compilerMessagePlace(m_output->lines(line, 3), 0), m_compileFolder);
        if (m_jumpTarget)
            accept();
        // Returns false when no place was found; the window stays open and jumpTarget is empty.
        return m_jumpTarget.has_value();
    });
    placeControls();
}

void CompileWindow::placeControls()
{
    ToolWindow::sizeToScreen(this, 0.7, 0.5);
    const auto x = [this](int pixels) { return ToolWindow::scaledX(pixels, this); };
    const auto y = [this](int pixels) { return ToolWindow::scaledY(pixels, this); };
    const int w = width();
    const int h = height();
    // The output fills the window except for an 8-pixel margin and a 48-pixel strip at the bottom,
    // where Close sits right-aligned, all in scaled pixels.
    m_output->setGeometry(x(8), y(8), w - x(16), h - y(48));
    m_close->setGeometry(w - x(129), h - y(33), x(121), y(25));
}

void CompileWindow::appendOutput(const QString &text)
{
    m_output->appendText(withCrLfLineBreaks(text));
}
