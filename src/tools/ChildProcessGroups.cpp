#include "ChildProcessGroups.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace ChildProcessGroups {

namespace {

// Fixed storage that a signal handler may read: no allocation, no locks.
constexpr int Capacity = 64;
std::atomic<pid_t> groups[Capacity];

// Written by the signal handler, read by the notifier in the event loop.
int signalPipe[2] = {-1, -1};

bool isEmpty(pid_t group)
{
    return ::kill(-group, 0) != 0 && errno == ESRCH;
}

void onTerminationSignal(int)
{
    const int savedErrno = errno;
    endAll();
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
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
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte;
        while (::read(signalPipe[0], &byte, 1) > 0) {
        }
        // Ends every event loop at once, as a quit does; nothing asks the user anything.
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // A second signal of the same kind ends the program at once, should the quit hang.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace ChildProcessGroups
