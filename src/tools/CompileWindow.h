#pragma once

#include "MessagePlaces.h"

#include <QDialog>

#include <optional>

class OutputBox;
class QPushButton;

// The compile window ("Debug Window"): javac's output, or the line saying the compile
// succeeded, with a Close button. The compile fills it while it is still hidden; a compiler
// message chosen with a double-click or Enter closes it for its place in the source.
class CompileWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CompileWindow(QWidget *parent = nullptr);

    OutputBox *outputBox() const { return m_output; }
    QPushButton *closeButton() const { return m_close; }

    // The folder javac runs in, which the file names of its messages are relative to.
    void setCompileFolder(const QString &folder) { m_compileFolder = folder; }
    // A piece of javac's output, shown one line to a line.
    void appendOutput(const QString &text);

    // The place of the compiler message the user chose (its file an absolute path); the
    // window closed for it.
    std::optional<SourcePlace> jumpTarget() const { return m_jumpTarget; }

private:
    void placeControls();

    OutputBox *m_output = nullptr;
    QPushButton *m_close = nullptr;
    QString m_compileFolder;
    std::optional<SourcePlace> m_jumpTarget;
};
