#pragma once

#include <QString>

#include <optional>

// Copies of a file's old text that a save left beside it when it was stopped (a crash, a
// kill) while it rewrote the file where it is: the file may be half new, half old, and the copy
// may hold the only whole text. At the next open or save of that file the user decides
// whether to take that text back; a copy goes only once a save of the file has succeeded after
// the user answered for it.
namespace UnfinishedRewrites {

// Before `path` opens: asks about each copy left for it; the copy whose text the new window
// shows instead of the file's (marked unsaved), when the user takes one back.
std::optional<QString> askAtOpen(const QString &path);

// Before a save to `path`: asks about each copy nobody has answered for yet; Yes opens the
// copy's text in a new untitled window. False when the user cancels the save.
bool askBeforeSave(const QString &path);

// After a save to `path` succeeded: the copies answered for are removed.
void afterSave(const QString &path);

} // namespace UnfinishedRewrites
