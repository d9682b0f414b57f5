#pragma once

#include "ui/FileDialog.h"
#include "ui/Workspace.h"

#include <QList>
#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;
class EditorWindow;

// The multiple-document frame: the workspace of editor windows, the toolbar, the frame's own
// menus (in view while no editor window is active) and the two file dialogs. There is one
// frame per run; instance() finds it, and it is the registered Workspace.
class MainFrame : public QMainWindow, public Workspace
{
    Q_OBJECT

public:
    explicit MainFrame(QWidget *parent = nullptr);
    ~MainFrame() override;

    static MainFrame *instance();

    // Workspace
    QWidget *dialogParent() override { return this; }
    EditorWindow *activeDocument() const override;
    void addDocumentWindow(EditorWindow *window) override;
    // Buttons 3 to 15 of the toolbar, enabled while any editor window exists.
    void setDocumentButtonsEnabled(bool enabled) override;
    FileDialog &openSaveDialog() override { return m_openSave; }
    FileDialog &locateProgramDialog() override { return m_locateProgram; }
    QList<QAction *> recentFileItems() const override { return m_recentFile; }

    QMdiArea *mdiArea() const { return m_mdiArea; }
    // The toolbar button of the given index (1 to 17, separators counted).
    QAction *toolbarButton(int index) const;

    // One step of a flash: the caption's look inverted or back to normal.
    void flashCaption(bool inverted);

    // The frame's load step: placement, default directory, recent files.
    void load();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createToolbar();
    void showMenusOf(EditorWindow *window);
    bool askEveryDocumentToClose();
    void storePlacement();

    QMdiArea *m_mdiArea = nullptr;
    QToolBar *m_toolbar = nullptr;
    QList<QAction *> m_toolbarButtons; // index 0 unused
    QList<QMenu *> m_frameMenus;
    QList<QAction *> m_recentFile;
    FileDialog m_openSave;
    FileDialog m_locateProgram;
    bool m_flashInverted = false;
};
