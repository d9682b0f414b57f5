#pragma once

#include "CompileRun.h"
#include "ToolTexts.h"
#include "jdk/JdkChoice.h"

#include <QObject>
#include <QPointer>

class AppletConsole;
class CompileWindow;
class QDialog;
class QWidget;
class EditorWindow;

// One use of a tool command, from the command to its last window. The document is saved if
// need be and compiled while the editor stays free; once javac has ended the compile window
// shows its output, or the Run Application or View Applet window takes over, the latter
// perhaps followed by the applet viewer's console. ToolActivity is busy while a flow lives.
// A flow deletes itself at its end; Zephlyn's end cuts it short, running nothing more.
class ToolFlow : public QObject
{
    Q_OBJECT

public:
    // Starts the flow of `action` on the active document; nothing while another is in
    // progress.
    static void start(ToolAction action);
    ~ToolFlow() override;

private:
    ToolFlow(ToolAction action, EditorWindow &document, QWidget *frame);

    void begin();
    bool saveIfNeeded();
    void compiled(const CompileRun::Result &result);
    void showCompileWindow(const CompileRun::Result &result, bool successLine);
    // The line that says why javac cannot read a compact source file with this JDK; empty
    // for any other source.
    QString compactSourceAdvice() const;
    void showRunWindow();
    void showViewAppletWindow();
    void showRunTestsWindow();
    // Shows a modal window; false when Zephlyn ended meanwhile, and the flow is gone.
    bool showModal(QDialog &dialog);
    void finish();
    void quitting();

    ToolAction m_action;
    QPointer<EditorWindow> m_document; // may close while the compile runs
    QWidget *m_frame;
    CompileRun *m_compile = nullptr;
    // Children of the frame, as every window of the program, and deleted with the flow.
    QPointer<CompileWindow> m_compileWindow;
    QPointer<AppletConsole> m_console;
    QString m_sourcePath;
    ToolJdk m_jdk;       // chosen once, so that the compile and the run use the same JDK
    QString m_classPath; // the same for the compile and the run
    QString m_warnings;  // of a successful compile, for the window that follows
    bool m_inModal = false;
    bool m_quitting = false;
};
