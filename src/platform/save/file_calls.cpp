/*
 * Fills a table of callables with thin lambdas that pass their arguments to the POSIX calls and
 * return the result with errno untouched. Nothing is retried here, so interrupted calls are left
 * to the caller.
 */
#include "platform/save/file_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace talvo {

FileCalls FileCalls::System() {
    FileCalls c;
    // The C function is variadic, so the lambda fixes its signature; mode matters only when the
    // flags ask for creation.
    c.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    c.openat = [](int dir, const char* name, int flags, mode_t mode) {
        return ::openat(dir, name, flags, mode);
    };
    c.mkdirat = [](int dir, const char* name, mode_t mode) { return ::mkdirat(dir, name, mode); };
    c.read = [](int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); };
    c.write = [](int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); };
    c.fsync = [](int fd) { return ::fsync(fd); };
    c.close = [](int fd) { return ::close(fd); };
    c.renameat = [](int fromDir, const char* from, int toDir, const char* to) {
        return ::renameat(fromDir, from, toDir, to);
    };
    c.unlinkat = [](int dir, const char* name, int flags) { return ::unlinkat(dir, name, flags); };
    c.flock = [](int fd, int operation) { return ::flock(fd, operation); };
    c.fchmod = [](int fd, mode_t mode) { return ::fchmod(fd, mode); };
    return c;
}

}  // namespace talvo
