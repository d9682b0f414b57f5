// A child process for the runner's tests and benchmark, driven by its arguments, which it
// carries out in order:
//   out TEXT    writes TEXT and a line feed to standard output
//   err TEXT    writes TEXT and a line feed to standard error
//   burst N     writes N bytes (a to z over and over) to standard output in one write
//   hex HEX     writes the bytes given in hexadecimal to standard output
//   lines N     writes N bytes of 80-character lines to standard output
//   sleep MS    waits MS milliseconds
//   stdin       writes "stdin: eof" when standard input ends at once, "stdin: data" otherwise
//   cwd         writes the current directory and a line feed
//   args        writes each remaining argument between brackets, one a line
//   pid         writes "pid " and its process id
//   ignore-term ignores SIGTERM from here on
//   spawn       starts a child that ignores SIGTERM and sleeps a minute; writes "child " and
//               the child's process id
//   setsid-spawn starts a child that leaves for a session of its own, ignores SIGTERM and
//               sleeps a minute; writes "child " and its process id
//   double-fork starts a child that starts a grandchild and ends at once; the grandchild
//               ignores SIGTERM and sleeps a minute; writes "child " and the grandchild's id
//   close-stdout closes its standard output
//   echo-input  writes "got: " and each line read from standard input, then "input: end"
//   flood       writes 80-character lines without end
//   signal N    ends by signal N
//   exit N      ends with status N
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void writeAll(int fd, const std::string &bytes)
{
    const char *p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0)
            std::exit(99);
        p += n;
        left -= size_t(n);
    }
}

std::string fromHex(const std::string &hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

[[noreturn]] void lingerIgnoringTerm()
{
    std::signal(SIGTERM, SIG_IGN);
    std::this_thread::sleep_for(std::chrono::minutes(1));
    std::_Exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string verb = argv[i];
        const std::string arg = i + 1 < argc ? argv[i + 1] : "";
        if (verb == "out") {
            writeAll(1, arg + "\n");
            ++i;
        } else if (verb == "err") {
            writeAll(2, arg + "\n");
            ++i;
        } else if (verb == "burst") {
            std::string bytes;
            for (long k = 0; k < std::stol(arg); ++k)
                bytes += char('a' + k % 26);
            writeAll(1, bytes);
            ++i;
        } else if (verb == "hex") {
            writeAll(1, fromHex(arg));
            ++i;
        } else if (verb == "lines") {
            const long total = std::stol(arg);
            std::string line(79, 'x');
            line += '\n';
            std::string block;
            while (block.size() < 65536)
                block += line;
            long written = 0;
            while (written < total) {
                const long n = std::min<long>(long(block.size()), total - written);
                writeAll(1, block.substr(0, size_t(n)));
                written += n;
            }
            ++i;
        } else if (verb == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stol(arg)));
            ++i;
        } else if (verb == "stdin") {
            char c;
            const ssize_t n = ::read(0, &c, 1);
            writeAll(1, n <= 0 ? "stdin: eof\n" : "stdin: data\n");
        } else if (verb == "cwd") {
            char buffer[4096];
            writeAll(1, std::string(::getcwd(buffer, sizeof buffer) ? buffer : "?") + "\n");
        } else if (verb == "args") {
            for (++i; i < argc; ++i)
                writeAll(1, std::string("[") + argv[i] + "]\n");
        } else if (verb == "pid") {
            writeAll(1, "pid " + std::to_string(::getpid()) + "\n");
        } else if (verb == "ignore-term") {
            std::signal(SIGTERM, SIG_IGN);
        } else if (verb == "spawn") {
            const pid_t child = ::fork();
            if (child == 0)
                lingerIgnoringTerm();
            writeAll(1, "child " + std::to_string(child) + "\n");
        } else if (verb == "setsid-spawn") {
            const pid_t child = ::fork();
            if (child == 0) {
                ::setsid();
                lingerIgnoringTerm();
            }
            writeAll(1, "child " + std::to_string(child) + "\n");
        } else if (verb == "double-fork") {
            int ids[2];
            if (::pipe(ids) != 0)
                return 97;
            if (::fork() == 0) {
                const pid_t grandchild = ::fork();
                if (grandchild == 0)
                    lingerIgnoringTerm();
                ::write(ids[1], &grandchild, sizeof grandchild);
                std::_Exit(0);
            }
            pid_t grandchild = 0;
            if (::read(ids[0], &grandchild, sizeof grandchild) != sizeof grandchild)
                return 97;
            writeAll(1, "child " + std::to_string(grandchild) + "\n");
        } else if (verb == "close-stdout") {
            ::close(1);
        } else if (verb == "echo-input") {
            std::string line;
            char c;
            while (::read(0, &c, 1) == 1) {
                if (c != '\n') {
                    line += c;
                    continue;
                }
                writeAll(1, "got: " + line + "\n");
                line.clear();
            }
            writeAll(1, "input: end\n");
        } else if (verb == "flood") {
            const std::string line(79, 'y');
            std::string block;
            while (block.size() < 65536)
                block += line + "\n";
            for (;;)
                writeAll(1, block);
        } else if (verb == "signal") {
            std::signal(std::stoi(arg), SIG_DFL);
            std::raise(std::stoi(arg));
            ++i;
        } else if (verb == "exit") {
            return std::atoi(arg.c_str());
        } else {
            writeAll(2, "tool_helper: unknown verb " + verb + "\n");
            return 98;
        }
    }
    return 0;
}
