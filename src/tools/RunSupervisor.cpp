#include "RunSupervisor.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The supervisor runs before main(), from the program's initialisers: plain system calls and
// arithmetic, nothing that needs the C++ or Qt run time to be up.
namespace RunSupervisor {

namespace {

// The first argument that makes the program the supervisor of a run.
constexpr char supervisorMode[] = "--zephlyn-run-supervisor";

// The descendants one sweep can follow; a run with more is swept again until none is left.
constexpr int TreeCapacity = 4096;

struct DirectoryEntry {
    ino64_t inode;
    off64_t offset;
    unsigned short length;
    unsigned char type;
    char name[1];
};

pid_t program = 0;
int programStatus = 0;
bool programEnded = false;

bool parseNumber(const char *text, char end, pid_t &number)
{
    pid_t value = 0;
    const char *p = text;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10 + (*p - '0');
    if (p == text || *p != end)
        return false;
    number = value;
    return true;
}

// The parent and the state letter of a process, from /proc/PID/stat.
bool readStat(const char *pidText, pid_t &parent, char &state)
{
    char path[64] = "/proc/";
    size_t at = std::strlen(path);
    for (const char *c = pidText; *c != '\0'; ++c) {
        if (at >= 32)
            return false;
        path[at++] = *c;
    }
    for (const char *c = "/stat"; *c != '\0'; ++c)
        path[at++] = *c;
    path[at] = '\0';
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[512];
    const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (got <= 0)
        return false;
    buffer[got] = '\0';
    // The name in parentheses may itself hold ") ": the last one ends it.
    const char *nameEnd = std::strrchr(buffer, ')');
    if (!nameEnd || nameEnd[1] != ' ' || nameEnd[2] == '\0' || nameEnd[3] != ' ')
        return false;
    state = nameEnd[2];
    return parseNumber(nameEnd + 4, ' ', parent);
}

bool contains(const pid_t *pids, int count, pid_t pid)
{
    for (int i = 0; i < count; ++i) {
        if (pids[i] == pid)
            return true;
    }
    return false;
}

// Sends `signal` to every living descendant of this process, however far down; the number
// of them.
int signalDescendants(int signal)
{
    pid_t tree[TreeCapacity];
    int count = 0;
    tree[count++] = ::getpid();
    int living = 0;
    // A child listed in /proc before its parent is found on the next pass.
    for (bool grew = true; grew && count < TreeCapacity;) {
        grew = false;
        const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (proc < 0)
            break;
        alignas(DirectoryEntry) char entries[8192];
        long got;
        while ((got = ::syscall(SYS_getdents64, proc, entries, sizeof entries)) > 0) {
            for (long at = 0; at < got;) {
                const auto *entry = reinterpret_cast<const DirectoryEntry *>(entries + at);
                at += entry->length;
                pid_t pid = 0;
                pid_t parent = 0;
                char state = 0;
                if (!parseNumber(entry->name, '\0', pid) || contains(tree, count, pid) ||
                    !readStat(entry->name, parent, state) || !contains(tree, count, parent) ||
                    count == TreeCapacity)
                    continue;
                tree[count++] = pid;
                grew = true;
                if (state != 'Z') {
                    ::kill(pid, signal);
                    ++living;
                }
            }
        }
        ::close(proc);
    }
    return living;
}

void reapChildren()
{
    int status = 0;
    pid_t pid;
    while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0) {
        if (pid == program) {
            programEnded = true;
            programStatus = status;
        }
    }
}

void pause(long nanoseconds)
{
    timespec interval = {0, nanoseconds};
    while (::nanosleep(&interval, &interval) != 0 && errno == EINTR) {
    }
}

// Kills every descendant and reaps those that come to it; what the kernel cannot end at once
// (a process stuck in the kernel) is given a few seconds.
void killDescendants()
{
    for (int round = 0; round < 500; ++round) {
        reapChildren();
        if (signalDescendants(SIGKILL) == 0)
            break;
        pause(10'000'000);
    }
    for (int round = 0; round < 100; ++round) {
        reapChildren();
        if (::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD)
            break;
        pause(10'000'000);
    }
}

// Ends as the program ended: with its exit status, or by the signal that ended it (without a
// core file of its own).
[[noreturn]] void endAsProgram()
{
    if (programEnded && WIFEXITED(programStatus))
        ::_exit(WEXITSTATUS(programStatus));
    const int signal =
        programEnded && WIFSIGNALED(programStatus) ? WTERMSIG(programStatus) : SIGKILL;
    const rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    ::sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::kill(::getpid(), signal);
    ::_exit(128 + signal);
}

[[noreturn]] void supervise(const sigset_t &watched)
{
    // The program's streams are its own: the supervisor keeps no end of them open, so the
    // program's end of output is seen as without it.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int fd = 0; fd <= 2; ++fd)
        ::dup2(null, fd);
    if (::syscall(SYS_close_range, 3U, ~0U, 0U) != 0) {
        for (int fd = 3; fd < 4096; ++fd)
            ::close(fd);
    }
    for (;;) {
        siginfo_t info;
        const int signal = ::sigwaitinfo(&watched, &info);
        reapChildren();
        if (programEnded || signal == KillSignal || signal == SIGHUP) {
            killDescendants();
            endAsProgram();
        }
        if (signal == StopSignal || signal == SIGINT)
            signalDescendants(StopSignal);
    }
}

[[noreturn]] void runProgram(int statusFd, char **argv)
{
    // Shut by the program's start, or by the supervisor's end, whichever comes first.
    ::fcntl(statusFd, F_SETFD, FD_CLOEXEC);
    sigset_t watched;
    sigemptyset(&watched);
    for (const int signal : {StopSignal, KillSignal, SIGINT, SIGHUP, SIGCHLD})
        sigaddset(&watched, signal);
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &watched, &before);
    // Taken from the signal queue only; SIGCHLD must not be ignored, or the program's status
    // would be lost.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (const int signal : {StopSignal, KillSignal, SIGINT, SIGHUP, SIGCHLD})
        ::sigaction(signal, &action, nullptr);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);

    const pid_t supervisor = ::getpid();
    program = ::fork();
    if (program == 0) {
        // A group of its own: Zephlyn's signals to the run's group reach the supervisor only,
        // which passes them on.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != supervisor)
            ::_exit(127);
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        ::execv(argv[0], argv);
        const int error = errno;
        const ssize_t ignored = ::write(statusFd, &error, sizeof error);
        static_cast<void>(ignored);
        ::_exit(127);
    }
    if (program < 0) {
        const int error = errno;
        const ssize_t ignored = ::write(statusFd, &error, sizeof error);
        static_cast<void>(ignored);
        ::_exit(126);
    }
    ::close(statusFd);
    supervise(watched);
}

// The C library calls the program's initialisers with its arguments, before main().
void takeSupervisorMode(int argc, char **argv, char **)
{
    int statusFd = 0;
    if (argc >= 4 && std::strcmp(argv[1], supervisorMode) == 0 &&
        parseNumber(argv[2], '\0', statusFd))
        runProgram(statusFd, argv + 3);
}

using Initialiser = void (*)(int, char **, char **);
[[gnu::used, gnu::section(".init_array")]] const Initialiser supervisorModeHook =
    &takeSupervisorMode;

} // namespace

QString supervisorProgram()
{
    // This very program, whatever its name and wherever it lies now.
    return QStringLiteral("/proc/self/exe");
}

QStringList supervisorArguments(int statusFd, const QString &program, const QStringList &arguments)
{
    return QStringList{QLatin1String(supervisorMode), QString::number(statusFd), program} +
           arguments;
}

} // namespace RunSupervisor
