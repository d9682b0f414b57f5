#pragma once

#include <QtGlobal>

// The process groups of the tools and programs Zephlyn started. Each child starts in a
// session and group of its own and asks the kernel to kill it when Zephlyn dies; the groups
// are remembered here so that Zephlyn's own end, orderly or by a signal, also ends whatever
// the children started in turn.
namespace ChildProcessGroups {

// Remembers the group led by a child just started.
void add(qint64 group);
// Kills every remembered group that still has members. Safe inside a signal handler.
void endAll();

// Ends the remembered groups when Zephlyn ends: at quit, at exit() (which is how the
// platform ends the program when its display connection breaks) and on SIGTERM, SIGINT and
// SIGHUP, which then end Zephlyn as they would have anyway. Call once, after the
// application object exists.
void endWithApplication();

} // namespace ChildProcessGroups
