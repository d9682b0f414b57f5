#pragma once

class EditorWindow;

// Files that other programs change while they are open here (a formatter, a checkout, another
// editor). One watcher follows the file of every titled document and its folder, so that a
// file replaced by a rename is found again; what it reports, and the activation of a window as
// the backstop, has the window compare its file with the stamp its document keeps. A file
// deleted elsewhere marks its document modified at once, so closing it still asks; when the
// window is next active it says what happened, and offers to reload a changed file. The
// program's own saves update the stamp first and so are never reported.
namespace ExternalChanges {

// Follows the files of the open documents as they are now: after an open, a save, a close.
void watchOpenFiles();

// When the window's file was changed, replaced or deleted by another program since its
// document read or wrote it, says so now and does what the user answers. Called as the
// window becomes active.
void askAboutChanges(EditorWindow &window);

// The document takes its file's text again as one change the user can undo, and is
// unmodified; false, with the reason shown, when the file cannot be read.
bool reload(EditorWindow &window);

// The time the watcher waits for a burst of changes (a checkout, a save by rename) to end.
inline constexpr int settleMilliseconds = 150;

} // namespace ExternalChanges
