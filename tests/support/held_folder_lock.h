#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace talvo {

/// The lock on a save folder held as another game writing there would hold it, until Release
/// or the end of the object. The folder is made when missing.
class HeldFolderLock {
  public:
    explicit HeldFolderLock(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldFolderLock() { Release(); }
    HeldFolderLock(const HeldFolderLock&) = delete;
    HeldFolderLock& operator=(const HeldFolderLock&) = delete;

    bool held() const { return held_; }
    void Release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        held_ = false;
    }

  private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace talvo
