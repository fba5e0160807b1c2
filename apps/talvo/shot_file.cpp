/*
 * Decides whether a path may be written, has the caller draw into a temporary file, and puts the
 * result in place with a single rename. Since the target is untouched until then, a failed drawing
 * leaves an earlier shot whole.
 */
#include "shot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace talvo {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool StartsAsPng(const std::string& path) {
    // O_NOFOLLOW makes a link fail to open, and O_NONBLOCK keeps a pipe put at this path from
    // holding up the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char head[sizeof kPngSignature] = {};
    ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    // A file shorter than the signature, an empty one included, does not count as a PNG.
    return n == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kPngSignature, sizeof head) == 0;
}

}  // namespace

bool ShotFile::Write(const std::string& path, const Draw& draw, std::string& error) {
    struct stat info {};
    // lstat describes the link itself, where stat would report the file behind it.
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            error = path + " is a link (a shot is never written through one)";
            return false;
        }
        if (!S_ISREG(info.st_mode) || !StartsAsPng(path)) {
            error = path + " is there and is not a PNG picture (a shot replaces only an earlier shot)";
            return false;
        }
    } else if (errno != ENOENT) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp fills in the six X's in place, hence the writable copy with its own terminator. The
    // same folder keeps the rename within one file system.
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0644);
    ::close(fd);
    std::string temporary = name.data();
    if (!draw(temporary, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace talvo
