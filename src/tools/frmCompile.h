#pragma once

#include "MessagePlaces.h"

#include <QDialog>

#include <optional>

class DOSOutputs;
class OutputBox;
class QPushButton;
class EditorWindow;

// The compile window ("Debug Window"): saves the document if need be, compiles it with
// javac in the folder that holds its package root and shows the compiler's output. All of
// it happens in load(), before the window is ever shown; load() says whether to show the
// window, close it unseen, or hand over to the Run Application or View Applet window.
class frmCompile : public QDialog
{
    Q_OBJECT

public:
    enum class Next { Close, Show, RunApplication, ViewApplet };

    explicit frmCompile(QWidget *parent = nullptr);
    ~frmCompile() override;

    Next load(EditorWindow &window, int pendingToolAction);

    OutputBox *txtOutput() const { return m_output; }
    QPushButton *cmdClose() const { return m_close; }
    DOSOutputs *objDOS() const { return m_dos; }

    // The place of the compiler message the user chose (its file an absolute path); the
    // window closed for it.
    std::optional<SourcePlace> jumpTarget() const { return m_jumpTarget; }

private:
    void placeControls();
    void receiveOutputs(const QString &commandOutputs);

    OutputBox *m_output = nullptr;
    QPushButton *m_close = nullptr;
    DOSOutputs *m_dos = nullptr; // owned by the window, released by Close
    QString m_root;              // the folder javac ran in
    std::optional<SourcePlace> m_jumpTarget;
};
