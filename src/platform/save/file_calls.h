#pragma once

#include <sys/types.h>

#include <functional>

namespace talvo {

/// The operating-system calls the save store makes, one member each, so that a test can make
/// one of them fail the way a full disk, a read-only folder or a busy system would.
/// Each returns what the system call returns and sets errno as it does.
struct FileCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<int(int dir, const char* name, int flags, mode_t mode)> openat;
    std::function<int(int dir, const char* name, mode_t mode)> mkdirat;
    std::function<ssize_t(int fd, void* buffer, size_t size)> read;
    std::function<ssize_t(int fd, const void* buffer, size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(int fromDir, const char* from, int toDir, const char* to)> renameat;
    std::function<int(int dir, const char* name, int flags)> unlinkat;
    std::function<int(int fd, int operation)> flock;
    std::function<int(int fd, mode_t mode)> fchmod;

    /// The real calls.
    static FileCalls System();
};

}  // namespace talvo
