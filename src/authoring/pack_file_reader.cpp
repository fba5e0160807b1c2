#include "authoring/pack_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string_view>
#include <system_error>

namespace talvo {

namespace fs = std::filesystem;

namespace {

// Far beyond any real pack; a tree of links or folders deeper than this is refused, not walked.
constexpr int kMaxFolderDepth = 32;
// A pack file larger than this is no pack file (the largest demo sound is a few hundred KB).
constexpr off_t kMaxFileBytes = off_t{256} << 20;

std::string RelativeName(const fs::path& full, const fs::path& root) {
    return full.lexically_relative(root).generic_string();
}

}  // namespace

PackFileReader::PackFileReader(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    realRoot_ = fs::weakly_canonical(root_, ec);
    if (ec) realRoot_ = fs::absolute(root_, ec).lexically_normal();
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

bool PackFileReader::FreeOfLinks(const std::string& rel) const {
    std::string at = root_.string();
    std::size_t start = 0;
    while (true) {
        std::size_t slash = rel.find('/', start);
        std::size_t end = slash == std::string::npos ? rel.size() : slash;
        std::string_view part(rel.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        at += '/';
        at += part;
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

template <class Buffer>
bool PackFileReader::ReadInto(const std::string& rel, Buffer& out, std::string& error) const {
    fs::path full = root_ / rel;
    // A path without links is inside as it stands; only one with links is resolved in full.
    bool linkFree = FreeOfLinks(rel);
    if (!linkFree && !InsidePack(full, error)) return false;
    // Non-blocking, so a FIFO planted as a file can't hold the reader; it is refused below.
    // No link is followed where none was found.
    int fd = ::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (linkFree ? O_NOFOLLOW : 0));
    if (fd < 0) {
        error = Reason(std::error_code(errno, std::generic_category()));
        return false;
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
