#pragma once

#include <QList>

class QAction;
class QMenu;
class MainFrame;
class EditorWindow;

// Where every command of the menus and the toolbar is wired to the subsystem that carries it
// out. The subsystems offer command functions and signals; only this file knows them all.

// File > New: a fresh untitled window, then the New File wizard over it.
void newDocument();

namespace Commands {

// The frame's own menus (File, Tools, Help); `recentFile` receives the File menu's items of
// the recent files.
QList<QMenu *> createFrameMenus(MainFrame &frame, QList<QAction *> &recentFile);

// Gives a new editor window its menus and connects what it reports to the subsystems that
// react to it.
void equipDocumentWindow(EditorWindow &window, MainFrame &frame);

// Reactions of the subsystems to the frame's events, connected once per frame.
void connectFrame(MainFrame &frame);

// The toolbar button of the given index (1 to 17, separators counted) was pressed.
void runToolbarButton(MainFrame &frame, int index);

} // namespace Commands
