// Preloaded into a test's child process (LD_PRELOAD), this makes the file system fail as a
// full disk does, for the files of one folder only, and can stop the process at a chosen call
// so that the test kills it there, as a crash would:
//
//   ZEPHLYN_FULL_DISK=FOLDER         files whose path starts with FOLDER fail with ENOSPC
//   ZEPHLYN_FULL_DISK_CALLS=LIST     the calls that fail, from write (every call that writes
//                                    bytes), fsync (fsync and fdatasync), fallocate and close
//                                    (closes the file, then fails); default "write,fsync"
//   ZEPHLYN_STOP_AT=CALL:PATH        at that call (write or fsync) on the file PATH the process
//                                    stops itself with SIGSTOP; a write writes half its bytes
//                                    first, so the file is left half old, half new
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

template <typename Function> Function real(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t size = ::readlink(link, target, sizeof target - 1);
    return size > 0 ? std::string(target, size_t(size)) : std::string();
}

bool callListed(const char *call)
{
    const char *calls = std::getenv("ZEPHLYN_FULL_DISK_CALLS");
    const std::string list = std::string(",") + (calls ? calls : "write,fsync") + ",";
    return list.find(std::string(",") + call + ",") != std::string::npos;
}

// Whether `call` on `fd` fails as on a full disk; errno is set when it does.
bool full(const char *call, int fd)
{
    const char *folder = std::getenv("ZEPHLYN_FULL_DISK");
    if (!folder || !*folder || !callListed(call))
        return false;
    if (pathOf(fd).rfind(folder, 0) != 0)
        return false;
    errno = ENOSPC;
    return true;
}

bool stopsAt(const char *call, int fd)
{
    const char *stop = std::getenv("ZEPHLYN_STOP_AT");
    if (!stop)
        return false;
    const std::string wanted(stop);
    const std::string prefix = std::string(call) + ":";
    return wanted.rfind(prefix, 0) == 0 && pathOf(fd) == wanted.substr(prefix.size());
}

using WriteFunction = ssize_t (*)(int, const void *, size_t);

ssize_t writeOrStop(int fd, const void *data, size_t size)
{
    static const auto write = real<WriteFunction>("write");
    if (size > 1 && stopsAt("write", fd)) {
        const ssize_t half = write(fd, data, size / 2);
        ::raise(SIGSTOP);
        return half;
    }
    return write(fd, data, size);
}

} // namespace

extern "C" {

ssize_t write(int fd, const void *data, size_t size)
{
    if (size > 0 && full("write", fd))
        return -1;
    return writeOrStop(fd, data, size);
}

ssize_t pwrite(int fd, const void *data, size_t size, off_t offset)
{
    static const auto pwrite = real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    if (size > 0 && full("write", fd))
        return -1;
    return pwrite(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void *data, size_t size, off64_t offset)
{
    static const auto pwrite64 = real<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    if (size > 0 && full("write", fd))
        return -1;
    return pwrite64(fd, data, size, offset);
}

ssize_t writev(int fd, const struct iovec *parts, int count)
{
    static const auto writev = real<ssize_t (*)(int, const struct iovec *, int)>("writev");
    if (count > 0 && full("write", fd))
        return -1;
    return writev(fd, parts, count);
}

int fsync(int fd)
{
    static const auto fsync = real<int (*)(int)>("fsync");
    if (full("fsync", fd))
        return -1;
    if (stopsAt("fsync", fd))
        ::raise(SIGSTOP);
    return fsync(fd);
}

int fdatasync(int fd)
{
    static const auto fdatasync = real<int (*)(int)>("fdatasync");
    if (full("fsync", fd))
        return -1;
    return fdatasync(fd);
}

int fallocate(int fd, int mode, off_t offset, off_t length)
{
    static const auto fallocate = real<int (*)(int, int, off_t, off_t)>("fallocate");
    if (full("fallocate", fd))
        return -1;
    return fallocate(fd, mode, offset, length);
}

int fallocate64(int fd, int mode, off64_t offset, off64_t length)
{
    static const auto fallocate64 = real<int (*)(int, int, off64_t, off64_t)>("fallocate64");
    if (full("fallocate", fd))
        return -1;
    return fallocate64(fd, mode, offset, length);
}

int posix_fallocate(int fd, off_t offset, off_t length)
{
    static const auto posixFallocate = real<int (*)(int, off_t, off_t)>("posix_fallocate");
    if (full("fallocate", fd))
        return ENOSPC;
    return posixFallocate(fd, offset, length);
}

int close(int fd)
{
    static const auto close = real<int (*)(int)>("close");
    const bool fails = full("close", fd);
    const int result = close(fd);
    if (fails) {
        errno = ENOSPC;
        return -1;
    }
    return result;
}

} // extern "C"
