#include "ChildProcessGroups.h"

#include <QCoreApplication>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace ChildProcessGroups {

namespace {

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
            ::kill(-group, SIGKILL);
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
