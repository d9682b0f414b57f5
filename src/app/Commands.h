#pragma once

#include <QList>

class QAction;
class QMenu;
class frmMDI;
class frmNotePad;

// Where every command of the menus and the toolbar is wired to the subsystem that carries it
// out. The subsystems offer command functions and signals; only this file knows them all.

// File > New: a fresh untitled window, then the New File wizard over it.
void NewDocument();

namespace Commands {

// The frame's own menus (File, Tools, Help); `recentFile` receives the File menu's items of
// the recent files.
QList<QMenu *> createFrameMenus(frmMDI &frame, QList<QAction *> &recentFile);

// Gives a new editor window its menus and connects what it reports to the subsystems that
// react to it.
void equipDocumentWindow(frmNotePad &window, frmMDI &frame);

// Reactions of the subsystems to the frame's events, connected once per frame.
void connectFrame(frmMDI &frame);

// The toolbar button of the given index (1 to 17, separators counted) was pressed.
void runToolbarButton(frmMDI &frame, int index);

} // namespace Commands
