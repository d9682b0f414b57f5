#include "ChildProcessGroups.h"

#include "RunSupervisor.h"

#include <QCoreApplication>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace ChildProcessGroups {

namespace {

// The room of the child's output pipes: a chatty program fills the default 64 KiB in no time,
// and each fill costs both sides a wake-up.
constexpr int OutputPipeSize = 1 << 20;

// Fixed storage that a signal handler may read: no allocation, no locks.
constexpr int Capacity = 64;
std::atomic<pid_t> groups[Capacity];

bool isEmpty(pid_t group)
{
    return ::kill(-group, 0) != 0 && errno == ESRCH;
}

// Ends the children, then ends Zephlyn as the signal would have without the handler.
void onTerminationSignal(int signal)
{
    endAll();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

void prepareChild(pid_t parent, int input)
{
    ::setsid();
    // Caught by the supervisor, which then ends the whole run.
    ::prctl(PR_SET_PDEATHSIG, RunSupervisor::KillSignal);
    // Zephlyn may have died before the request above was made.
    if (::getppid() != parent)
        ::_exit(127);
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO})
        ::fcntl(fd, F_SETPIPE_SZ, OutputPipeSize); // not a pipe, or no room: left as it is
    if (input >= 0 && ::dup2(input, STDIN_FILENO) < 0)
        ::_exit(126);
}

void signalGroup(qint64 group, int signal)
{
    if (group > 0)
        ::kill(-pid_t(group), signal);
}

void add(qint64 group)
{
    if (group <= 0)
        return;
    // A slot whose group has no member left is free again, so that a long session does not
    // run out of slots and a process id used again later is never mistaken for a child.
    for (std::atomic<pid_t> &slot : groups) {
        const pid_t held = slot.load();
        if (held == 0 || isEmpty(held)) {
            slot.store(pid_t(group));
            return;
        }
    }
}

void endAll()
{
    for (std::atomic<pid_t> &slot : groups) {
        const pid_t group = slot.exchange(0);
        if (group > 0)
            ::kill(-group, RunSupervisor::KillSignal);
    }
}

void endWithApplication()
{
    std::atexit(endAll);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &endAll);
    struct sigaction action = {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace ChildProcessGroups
