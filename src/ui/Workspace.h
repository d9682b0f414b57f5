#pragma once

#include <QList>

class FileDialog;
class QAction;
class QWidget;
class EditorWindow;

// What the subsystems need of the frame that holds the editor windows. The frame implements it
// and registers itself, so that the folders below the application never name the frame; a test
// may register a stand-in instead.
class Workspace
{
public:
    virtual ~Workspace();

    // The registered workspace, or null when there is none.
    static Workspace *instance();
    static void setInstance(Workspace *workspace);

    // The parent of the program's dialogs.
    virtual QWidget *dialogParent() = 0;
    // The active editor window, also while a dialog of the program has the focus.
    virtual EditorWindow *activeDocument() const = 0;
    // Shows a new editor window, maximized and active.
    virtual void addDocumentWindow(EditorWindow *window) = 0;
    // The commands that need an editor window follow whether one is open.
    virtual void setDocumentCommandsEnabled(bool enabled) = 0;
    // The editor windows' Servlet menu, shown as the setting says.
    virtual void setServletMenuVisible(bool visible) = 0;
    // The Open and Save As dialog (its folder is where the next file dialog starts) and the
    // dialog that locates a program.
    virtual FileDialog &openSaveDialog() = 0;
    virtual FileDialog &locateProgramDialog() = 0;
    // The recent-file items of the File menus.
    virtual QList<QAction *> recentFileItems() const = 0;
};

// The registered workspace's active editor window, or null.
EditorWindow *activeEditorWindow();
// The registered workspace's dialog parent, or null.
QWidget *dialogParentWindow();
