#pragma once

#include "MessagePlaces.h"
#include "jdk/JdkChoice.h"

#include <QDialog>
#include <QElapsedTimer>

#include <optional>

class OutputBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class ToolProcess;
struct ToolExit;

// The Run Application window: runs the compiled class with java in its package root, as
// often as the user likes, with optional arguments, and shows everything the program prints.
// While a program runs, the input line under the output feeds its standard input (or a file
// chosen with Input from File is its input), and Stop, Esc or the close box end it; the other
// buttons wait for the run to end.
class RunWindow : public QDialog
{
    Q_OBJECT

public:
    explicit RunWindow(QWidget *parent = nullptr);
    ~RunWindow() override;

    // Takes the class (the one last run for this source, else the best of those the source
    // declares with a main method that `jdk` can launch, the others offered in the class
    // list), the source's package root, where the program will run, and its class path.
    // When no class of the source can be launched, the output says why.
    void load(const QString &sourcePath, const QString &sourceText,
              const ToolJdk &jdk = currentToolJdk());
    // The notes and warnings of the compile, shown before the program's output.
    void showCompilerWarnings(const QString &text);

    QComboBox *classNameList() const { return m_classList; }
    QLineEdit *classNameBox() const { return m_className; }
    QLabel *jdkLabel() const { return m_jdkLabel; }
    QLineEdit *argumentsBox() const { return m_arguments; }
    OutputBox *outputBox() const { return m_output; }
    QLineEdit *inputLine() const { return m_input; }
    QPushButton *endInputButton() const { return m_endInput; }
    QPushButton *inputFileButton() const { return m_inputFileButton; }
    // The file the next run reads as its standard input; empty for typed input.
    QString inputFile() const { return m_inputFile; }
    QPushButton *runButton() const { return m_run; }
    QPushButton *stopButton() const { return m_stop; }
    QPushButton *commandWindowButton() const { return m_commandWindow; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *closeButton() const { return m_close; }
    ToolProcess *process() const { return m_process; }

    // Starts the class; the window follows the run by the process's signals.
    void run();
    bool isRunning() const;

    // The place of the stack trace line the user chose (its file an absolute path); the
    // window closed for it.
    std::optional<SourcePlace> jumpTarget() const { return m_jumpTarget; }

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void placeControls();
    void setRunning(bool running);
    void runEnded();
    void finished(const ToolExit &exit);
    void failedToStart(const QString &message);
    void sendInputLine();
    void endInput();
    void chooseInputFile();
    void setInputFile(const QString &path);

    QLabel *m_classNameLabel = nullptr;
    QComboBox *m_classList = nullptr;
    QLineEdit *m_className = nullptr; // the list's own text box
    QLabel *m_jdkLabel = nullptr;
    QLabel *m_argumentsLabel = nullptr;
    QLineEdit *m_arguments = nullptr;
    OutputBox *m_output = nullptr;
    QLineEdit *m_input = nullptr;
    QPushButton *m_endInput = nullptr;
    QPushButton *m_inputFileButton = nullptr;
    QString m_inputFile;
    QWidget *m_buttons = nullptr;
    QPushButton *m_run = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_commandWindow = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_close = nullptr;
    ToolProcess *m_process = nullptr; // a child of the window; a run ends with it
    QString m_sourcePath;
    QString m_root; // the package root, where the program runs
    QString m_classPath;
    ToolJdk m_jdk;
    QElapsedTimer m_runTime;
    std::optional<SourcePlace> m_jumpTarget;
};
