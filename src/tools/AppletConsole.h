#pragma once

#include <QDialog>

class OutputBox;
class QPushButton;
class ToolProcess;
struct ToolCommand;
struct ToolExit;

// The applet viewer's console window, modal while it is up. While the viewer runs, Close is
// disabled and Stop, Esc and the close box stop the viewer instead; once it has ended, Close
// closes the console.
class AppletConsole : public QDialog
{
    Q_OBJECT

public:
    explicit AppletConsole(QWidget *parent = nullptr);

    OutputBox *outputBox() const { return m_output; }
    QPushButton *stopButton() const { return m_stop; }
    QPushButton *closeButton() const { return m_close; }
    ToolProcess *process() const { return m_process; }

    // Shows the console and runs the viewer in `folder`; what the viewer prints is shown
    // only with `showOutput`.
    void runViewer(const ToolCommand &command, const QString &folder, bool showOutput);
    // The notes and warnings of the compile, shown before what the viewer prints.
    void showCompilerWarnings(const QString &text);
    bool isRunning() const;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setRunning(bool running);
    void received(const QString &text);
    void finished(const ToolExit &exit);
    void failedToStart(const QString &message);

    OutputBox *m_output = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_close = nullptr;
    ToolProcess *m_process = nullptr; // a child of the console; a run ends with it
    bool m_showOutput = true;
};
