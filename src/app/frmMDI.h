#pragma once

#include "ui/FileDialog.h"

#include <QList>
#include <QMainWindow>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;
class frmNotePad;

// The multiple-document frame: the workspace of editor windows, the toolbar, the frame's own
// menus (in view while no editor window is active) and the two file dialogs. There is one
// frame per run; instance() finds it.
class frmMDI : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMDI(QWidget *parent = nullptr);
    ~frmMDI() override;

    static frmMDI *instance();

    // The frame's active editor window, also while a dialog of the program has the focus.
    frmNotePad *activeDocument() const;
    // The same of the running frame, or null when there is no frame.
    static frmNotePad *activeFrameDocument();
    QMdiArea *mdiArea() const { return m_mdiArea; }
    void addDocumentWindow(frmNotePad *window);

    // Buttons 3 to 15 of the toolbar, enabled while any editor window exists.
    void setDocumentButtonsEnabled(bool enabled);
    // The toolbar button of the given index (1 to 17, separators counted).
    QAction *toolbarButton(int index) const;

    FileDialog &CMDialog1() { return m_openSave; }
    FileDialog &CmnDlg() { return m_locateProgram; }

    QList<QAction *> mnuRecentFile() const { return m_recentFile; }

    // One step of a flash: the caption's look inverted or back to normal.
    void flashCaption(bool inverted);

    // The frame's load step: placement, default directory, recent files.
    void load();

    // Menu pieces shared by the frame and the editor windows.
    static QList<QAction *> createRecentFileItems(QMenu *fileMenu);
    static QMenu *createHelpMenu(QWidget *parent);
    static void fillWindowMenu(QMenu *windowMenu);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createToolbar();
    void createMenus();
    void showMenusOf(frmNotePad *window);
    void onToolbarButton(int index);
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
