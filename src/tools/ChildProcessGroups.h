#pragma once

#include <QtGlobal>

#include <sys/types.h>

// Everything Zephlyn does to keep the processes it starts in check, in one place. Each child
// starts in a session and process group of its own as the supervisor of its run (see
// RunSupervisor), which the kernel tells when Zephlyn dies; the groups are remembered here so
// that Zephlyn's own end, orderly or by a signal, also ends whatever the runs started.
namespace ChildProcessGroups {

// In the child, between fork and exec (only async-signal-safe calls, none that may block:
// Zephlyn waits meanwhile): a session and process group of its own, so that a terminal's
// Ctrl+C does not reach it; the end of the run when Zephlyn (`parent`) dies, whatever the
// way; pipes to Zephlyn with room for large writes; and, when `input` is an open descriptor,
// that as standard input. The child then becomes the run's supervisor.
void prepareChild(pid_t parent, int input);

// Remembers the group led by a child just started.
void add(qint64 group);
// Sends `signal` to every process of the group.
void signalGroup(qint64 group, int signal);
// Ends every remembered run at once. Safe inside a signal handler.
void endAll();

// Ends the remembered groups when Zephlyn ends: at quit, at exit() (which is how the
// platform ends the program when its display connection breaks) and on SIGTERM, SIGINT and
// SIGHUP, which then end Zephlyn as they would have anyway. Call once, after the
// application object exists.
void endWithApplication();

} // namespace ChildProcessGroups
