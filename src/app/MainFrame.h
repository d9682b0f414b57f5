#pragma once

#include "ui/FileDialog.h"
#include "ui/Workspace.h"

#include <QList>
#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;
class CommandActions;
class EditorWindow;

// The multiple-document frame: the workspace of editor windows, the toolbar, the frame's own
// menus (in view while no editor window is active), the editor windows' menus and the two file
// dialogs. There is one frame per run; instance() finds it, and it is the registered Workspace.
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
    void setDocumentCommandsEnabled(bool enabled) override;
    void setServletMenuVisible(bool visible) override;
    FileDialog &openSaveDialog() override { return m_openSave; }
    FileDialog &locateProgramDialog() override { return m_locateProgram; }
    QList<QAction *> recentFileItems() const override;

    QMdiArea *mdiArea() const { return m_mdiArea; }
    QToolBar *toolbar() const { return m_toolbar; }
    // The action of a command by its object name ("mnuFileSave"), shared by every menu and
    // the toolbar; null for an unknown name.
    QAction *commandAction(const char *name) const;
    // The editor windows' menu of that object name ("mnuServlet"); null for an unknown one.
    QMenu *documentMenu(const char *name) const;

    // One step of a flash: the caption's look inverted or back to normal.
    void flashCaption(bool inverted);

    // The frame's load step: placement, default directory, recent files.
    void load();

    // A note for the user, painted at once (the thread may be held by what it is about): in
    // the active editor window's status bar, or with none in a status bar of the frame's own,
    // shown while it has something to say.
    void showNotice(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createToolbar();
    void showMenusOf(EditorWindow *window);
    void showModifiedMark();
    bool askEveryDocumentToClose();
    void storePlacement();

    QMdiArea *m_mdiArea = nullptr;
    QToolBar *m_toolbar = nullptr;
    CommandActions *m_commands = nullptr;
    QList<QMenu *> m_frameMenus;
    QList<QMenu *> m_documentMenus; // shared by every editor window
    FileDialog m_openSave;
    FileDialog m_locateProgram;
    QStatusBar *m_noticeBar = nullptr; // made for the first notice shown without an editor window
    bool m_flashInverted = false;
};
