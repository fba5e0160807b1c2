#include "authoring/pack_file_reader.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <system_error>

namespace talvo {

namespace fs = std::filesystem;

namespace {

// Far beyond any real pack; a tree of links or folders deeper than this is refused, not walked.
constexpr int kMaxFolderDepth = 32;
// A pack file larger than this is no pack file (the largest demo sound is a few hundred KB).
constexpr off_t kMaxFileBytes = off_t{256} << 20;

constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

std::string RelativeName(const fs::path& full, const fs::path& root) {
    return full.lexically_relative(root).generic_string();
}

}  // namespace

PackFileReader::PackFileReader(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    realRoot_ = fs::weakly_canonical(root_, ec);
    if (ec) realRoot_ = fs::absolute(root_, ec).lexically_normal();
    int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        rootFolder_ = std::shared_ptr<const int>(new int(fd), [](const int* p) {
            ::close(*p);
            delete p;
        });
}

int PackFileReader::OpenBeneath(const std::string& rel) const {
    if (!rootFolder_) {
        errno = EBADF;
        return -1;
    }
    // The kernel resolves the path below the pack's folder, following links only while they stay
    // in it: one call instead of resolving every part of the path by hand.
    open_how how{};
    how.flags = static_cast<std::uint64_t>(kOpenFlags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    long fd = ::syscall(SYS_openat2, *rootFolder_, rel.c_str(), &how, sizeof how);
    return fd < 0 ? -1 : static_cast<int>(fd);
}

std::string PackFileReader::Reason(const std::error_code& ec) {
    switch (ec.value()) {
        case EACCES:
        case EPERM:
            return "permission denied";
        case ENAMETOOLONG:
            return "a path too long";
        case ENOENT:
            return "no such file";
        case EISDIR:
            return "a folder, not a file";
        case ENOTDIR:
            return "a path through something that is not a folder";
        case ELOOP:
            return "a loop of links";
        case EMFILE:
        case ENFILE:
            return "too many open files";
        default:
            return ec.message();
    }
}

bool PackFileReader::InsidePack(const fs::path& full, std::string& error) const {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(full, ec);
    if (ec) {
        error = Reason(ec);
        return false;
    }
    auto rel = real.lexically_relative(realRoot_);
    if (rel.empty() || *rel.begin() == "..") {
        error = "a path outside the pack, refused";
        return false;
    }
    return true;
}

template <class Buffer>
bool PackFileReader::ReadInto(const std::string& rel, Buffer& out, std::string& error) const {
    // Non-blocking, so a FIFO planted as a file can't hold the reader; it is refused below.
    int fd = OpenBeneath(rel);
    if (fd < 0 && errno == ENOENT) {
        // Resolved inside the pack up to a part that isn't there: the long way says the same.
        error = Reason(std::error_code(errno, std::generic_category()));
        return false;
    }
    if (fd < 0) {
        // Whatever failed (a link that leads out, no such file, a kernel without the call) is
        // told the long way, by the path's real place.
        fs::path full = root_ / rel;
        if (!InsidePack(full, error)) return false;
        fd = ::open(full.c_str(), kOpenFlags);
        if (fd < 0) {
            error = Reason(std::error_code(errno, std::generic_category()));
            return false;
        }
    }
    struct stat info {};
    bool ok = false;
    if (::fstat(fd, &info) != 0) {
        error = Reason(std::error_code(errno, std::generic_category()));
    } else if (S_ISDIR(info.st_mode)) {
        error = "a folder, not a file";
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a regular file (a device, FIFO or socket), refused";
    } else if (info.st_size > kMaxFileBytes) {
        error = "a file of " + std::to_string(info.st_size >> 20) + " MB, more than a pack file may hold (" +
                std::to_string(kMaxFileBytes >> 20) + " MB)";
    } else {
        out.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        ok = true;
        while (done < out.size()) {
            ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = Reason(std::error_code(errno, std::generic_category()));
                ok = false;
                break;
            }
            if (n == 0) {
                out.resize(done);  // shrank while being read
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

bool PackFileReader::Read(const std::string& rel, std::string& text, std::string& error) const {
    return ReadInto(rel, text, error);
}

bool PackFileReader::Read(const std::string& rel, std::vector<std::uint8_t>& bytes,
                          std::string& error) const {
    return ReadInto(rel, bytes, error);
}

std::vector<std::string> PackFileReader::List(const std::string& rel,
                                              std::vector<FolderFailure>& failures) const {
    std::vector<std::string> out;
    fs::path dir = root_ / rel;
    std::error_code ec;
    auto status = fs::symlink_status(dir, ec);
    if (status.type() == fs::file_type::not_found) return out;  // an absent folder is an empty one
    if (ec) {
        failures.push_back({rel, Reason(ec)});
        return out;
    }
    std::string error;
    if (!InsidePack(dir, error)) {
        failures.push_back({rel, error});
        return out;
    }
    if (!fs::is_directory(dir, ec)) {
        failures.push_back({rel, "a file, not a folder"});
        return out;
    }
    std::set<std::string> visited;
    ListInto(dir, 0, out, failures, visited);
    std::sort(out.begin(), out.end());
    return out;
}

void PackFileReader::ListInto(const fs::path& dir, int depth, std::vector<std::string>& out,
                              std::vector<FolderFailure>& failures, std::set<std::string>& visited) const {
    if (depth > kMaxFolderDepth) {
        failures.push_back({RelativeName(dir, root_), "folders nested too deep"});
        return;
    }
    std::error_code ec;
    // A link back to a folder above would list the same files again and again.
    fs::path real = fs::weakly_canonical(dir, ec);
    if (!ec && !visited.insert(real.string()).second) {
        failures.push_back({RelativeName(dir, root_), "a loop of links"});
        return;
    }
    fs::directory_iterator it(dir, ec);
    if (ec) {
        failures.push_back({RelativeName(dir, root_), Reason(ec)});
        return;
    }
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        std::error_code entryEc;
        auto type = it->symlink_status(entryEc).type();
        if (entryEc) continue;
        if (type == fs::file_type::symlink) {
            std::string error;
            // A link that leads out is left out; Read names it when asked for it by path.
            if (!InsidePack(path, error)) {
                failures.push_back({RelativeName(path, root_), error});
                continue;
            }
            type = fs::status(path, entryEc).type();
            if (entryEc) continue;
        }
        if (type == fs::file_type::directory)
            ListInto(path, depth + 1, out, failures, visited);
        else if (type == fs::file_type::regular)
            out.push_back(RelativeName(path, root_));
        else
            failures.push_back(
                {RelativeName(path, root_), "not a regular file (a device, FIFO or socket), refused"});
    }
    if (ec) failures.push_back({RelativeName(dir, root_), Reason(ec)});
}

}  // namespace talvo
