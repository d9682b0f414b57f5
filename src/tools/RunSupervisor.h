#pragma once

#include <QString>
#include <QStringList>

#include <csignal>

// The first process of every run is a small supervisor, Zephlyn's own program started in a
// mode of its own (it never reaches main()), that starts the program as its child and holds the
// whole run together: it adopts whatever the program's processes leave behind (as a child
// subreaper), so that a process that calls setsid or forks twice still has it as an ancestor, and
// it ends every descendant when the program ends, when it is told to stop or kill, and when Zephlyn
// dies (its parent-death signal). The program's standard input, output and error are its own,
// straight from Zephlyn.
//
// Limits: a descendant that escapes the tree altogether (started by another service, such as
// the session's D-Bus or systemd on its behalf) is not seen; a descendant that is itself a
// subreaper keeps what its own children leave behind until the sweep reaches it.
namespace RunSupervisor {

// Asks the run to end: the supervisor passes it to every descendant and ends them all when
// the program has ended.
constexpr int StopSignal = SIGTERM;
// Ends the run at once: the supervisor kills every descendant, then itself.
constexpr int KillSignal = SIGUSR1;

// The program and arguments that start the supervisor of a run of `program` (a path to an
// executable file) with `arguments`. The process started so must have its session, its
// parent-death signal (KillSignal) and its standard streams set, and `statusFd` open: the
// write end of a pipe that gets the error number (an int) when the program cannot be
// started, and ends without one once it has.
QString supervisorProgram();
QStringList supervisorArguments(int statusFd, const QString &program, const QStringList &arguments);

} // namespace RunSupervisor
