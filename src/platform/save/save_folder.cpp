/*
 * Keeps save files in a private folder and replaces them so that a stopped write leaves the old
 * file in place. Open comes first: it walks down to the folder and leaves its descriptor in fd_,
 * which the file operations then work relative to. Lock may follow, and its success is remembered
 * so that Replace knows whether it may clear leftover temporaries. Changes to the folder are
 * followed by a sync of it, and failures come back as a status whose text is usually taken from
 * errno.
 */
#include "platform/save/save_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

namespace talvo {
namespace {

namespace fs = std::filesystem;

// Owner only, for folders and files alike. The process umask can take bits away from these modes
// but never add any.
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// Reads errno, so it has to run before any other call that could change it.
std::string Why() {
    return std::strerror(errno);
}

// Shared by the code that makes temporaries and the code that removes them, so both agree on the
// pattern: "plan" gives ".plan.tmp-".
std::string TemporaryPrefix(const std::string& name) {
    return "." + name + ".tmp-";
}

/// A name no other writer of this or any other process picks: pid, a counter and a random part.
std::string TemporaryName(const std::string& name) {
    // The counter is shared by all threads of the process, while each thread has its own generator
    // and so needs no lock.
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%ld-%u-%08x", static_cast<long>(::getpid()), counter.fetch_add(1),
                  static_cast<unsigned>(random()));
    return TemporaryPrefix(name) + buf;
}

}  // namespace

SaveFolder::SaveFolder(const FileCalls& calls) : calls_(calls) {}

SaveFolder::~SaveFolder() {
    // Closing the folder also lets its lock go.
    if (fd_ >= 0) calls_.close(fd_);
}

// Syncing a directory's descriptor makes its entries lasting, that is, names made, renamed or
// removed in it. `shown` only serves the message.
SaveStatus SaveFolder::SyncFolder(int fd, const std::string& shown) const {
    if (calls_.fsync(fd) != 0)
        return SaveStatus::Fail(SaveCode::NotWritten, "cannot sync " + shown + ": " + Why());
    return SaveStatus::Ok();
}

SaveStatus SaveFolder::MakePrivate(int fd, const std::string& shown) const {
    // A folder others may enter would show them which files the family keeps, and one they
    // may write into lets them plant files beside the plan.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return SaveStatus::Fail(SaveCode::NotWritten, "cannot look at " + shown + ": " + Why());
    // The mask picks the group and other bits: 0755 leaves 055 and is tightened, 0700 leaves 0 and
    // is not touched.
    if ((st.st_mode & 077) == 0) return SaveStatus::Ok();
    if (calls_.fchmod(fd, kFolderMode) != 0)
        return SaveStatus::Fail(SaveCode::NotWritten,
                                shown + " is open to other users and cannot be made private: " + Why());
    return SaveStatus::Ok();
}

SaveStatus SaveFolder::MakeRoot(const std::string& root) {
    // Each missing folder on the way to the data folder is made private and synced into its
    // parent, so that a power cut cannot lose a folder a saved file lives in.
    fs::path full = fs::path(root).lexically_normal();
    fs::path prefix;
    // Grows the path one part at a time: "/a/b" tries "/a" and then "/a/b", so a parent exists
    // before its child is made.
    for (const auto& part : full) {
        prefix /= part;
        // The root cannot be made, and a trailing slash yields an empty last part.
        if (part == "/" || part.empty()) continue;
        if (calls_.mkdirat(AT_FDCWD, prefix.c_str(), kFolderMode) != 0) {
            // Making first and accepting "exists" leaves no gap between a check and the creation.
            // A plain file in the way also ends up here, and is turned down later when Open asks
            // for a directory.
            if (errno == EEXIST) continue;
            return SaveStatus::Fail(SaveCode::NotWritten,
                                    "cannot make the data folder " + Quote(prefix.string()) + ": " + Why());
        }
        fs::path parent = prefix.parent_path();
        // A relative path of one part, such as "saves", has no parent text; its entry lives in the
        // current folder.
        if (parent.empty()) parent = ".";
        int pfd = calls_.open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        if (pfd < 0)
            return SaveStatus::Fail(SaveCode::NotWritten,
                                    "cannot sync folder " + Quote(parent.string()) + ": " + Why());
        SaveStatus synced = SyncFolder(pfd, "folder " + Quote(parent.string()));
        calls_.close(pfd);
        if (!synced) return synced;
    }
    return SaveStatus::Ok();
}

// Each part is opened relative to the descriptor of the one before. With Create, missing folders
// are made and every folder on the way from the root is made private; otherwise nothing is changed
// and a missing folder gives NoFile.
SaveStatus SaveFolder::Open(const std::string& root, const std::vector<std::string>& parts,
                            FolderAccess access) {
    const bool create = access == FolderAccess::Create;
    fd_ = calls_.open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd_ < 0 && errno == ENOENT) {
        if (!create) return SaveStatus::Fail(SaveCode::NoFile, "the data folder does not exist");
        if (SaveStatus made = MakeRoot(root); !made) return made;
        fd_ = calls_.open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    }
    if (fd_ < 0)
        return SaveStatus::Fail(SaveCode::Unreadable,
                                "cannot open the data folder " + Quote(root) + ": " + Why());
    if (create)
        if (SaveStatus made = MakePrivate(fd_, "the data folder"); !made) return made;

    for (const auto& part : parts) {
        // Taken before shown_ moves on, because a failed sync concerns the parent and not the new
        // folder.
        const std::string parentShown = FolderShown();
        shown_ = shown_.empty() ? part : shown_ + "/" + part;
        const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int next = calls_.openat(fd_, part.c_str(), flags, 0);
        if (next < 0 && errno == ENOENT) {
            if (!create)
                return SaveStatus::Fail(SaveCode::NoFile, "folder " + Quote(shown_) + " does not exist");
            // Another process may have made the folder since the failed open; the second open
            // below then simply uses it.
            if (calls_.mkdirat(fd_, part.c_str(), kFolderMode) != 0 && errno != EEXIST)
                return SaveStatus::Fail(SaveCode::NotWritten,
                                        "cannot make folder " + Quote(shown_) + ": " + Why());
            if (SaveStatus synced = SyncFolder(fd_, parentShown); !synced) return synced;
            next = calls_.openat(fd_, part.c_str(), flags, 0);
        }
        if (next < 0) {
            struct stat st {};
            // Systems differ in which of the two errors a link gives under these flags, so the
            // entry itself is looked at, without following it, to word the refusal.
            if ((errno == ELOOP || errno == ENOTDIR) &&
                ::fstatat(fd_, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                return SaveStatus::Fail(
                    SaveCode::Refused,
                    "folder " + Quote(shown_) +
                        (S_ISLNK(st.st_mode) ? " is a link; links are not followed" : " is not a folder"));
            return SaveStatus::Fail(SaveCode::Unreadable,
                                    "cannot open folder " + Quote(shown_) + ": " + Why());
        }
        // The parent is let go only once the child is open, so after a failed step fd_ still holds
        // a folder for the destructor to close.
        calls_.close(fd_);
        fd_ = next;
        if (create)
            if (SaveStatus made = MakePrivate(fd_, FolderShown()); !made) return made;
    }
    return SaveStatus::Ok();
}

// Tries without blocking and sleeps 2 ms between tries. With waitMs 5 it tries at 0, 2, 4 and 6
// and then reports Busy; with 0 it tries once.
SaveStatus SaveFolder::Lock(int waitMs) {
    // The lock is on the folder itself: renaming a new file over the old one would leave a lock
    // on the file behind with the old file.
    for (int waited = 0;; waited += 2) {
        if (calls_.flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            // Stays unset when the file system has no locks, although Lock then reports success
            // too. That keeps Replace from deleting a temporary another writer may still be
            // filling.
            locked_ = true;
            return SaveStatus::Ok();
        }
        if (errno == EINTR) continue;
        // File systems without locks: go on unlocked rather than never save.
        if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP) return SaveStatus::Ok();
        if (errno != EWOULDBLOCK)
            return SaveStatus::Fail(SaveCode::Busy, "cannot lock " + FolderShown() + ": " + Why());
        if (waited >= waitMs)
            return SaveStatus::Fail(SaveCode::Busy, FolderShown() + " stayed locked by another writer");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string SaveFolder::Shown(const std::string& name) const {
    return shown_.empty() ? name : shown_ + "/" + name;
}

std::string SaveFolder::FolderShown() const {
    return shown_.empty() ? std::string("the data folder") : "folder " + Quote(shown_);
}

// Looks at the entry itself, so a link counts as present even when its target is gone.
bool SaveFolder::Has(const std::string& name) const {
    struct stat st {};
    return ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// On success `text` holds the whole file; on every failure it is empty, so a caller never sees
// half a save.
SaveStatus SaveFolder::Read(const std::string& name, std::string& text) const {
    text.clear();
    // Non-blocking, so that a pipe planted at the name cannot hang the game.
    int fd = calls_.openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT)
            return SaveStatus::Fail(SaveCode::NoFile, Quote(Shown(name)) + " does not exist");
        if (errno == ELOOP)
            return SaveStatus::Fail(SaveCode::Unreadable,
                                    Quote(Shown(name)) + " is a link, not a regular file");
        return SaveStatus::Fail(SaveCode::Unreadable, "cannot open " + Quote(Shown(name)) + ": " + Why());
    }
    struct stat st {};
    // Checks the opened descriptor and not the name, so the file examined is the one that is read.
    // Folders and pipes can be opened for reading and are turned away here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        calls_.close(fd);
        return SaveStatus::Fail(SaveCode::Unreadable, Quote(Shown(name)) + " is not a regular file");
    }
    char buf[16384];
    for (;;) {
        ssize_t n = calls_.read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept before the close, which may overwrite errno.
            std::string why = Why();
            calls_.close(fd);
            text.clear();
            return SaveStatus::Fail(SaveCode::Unreadable, "cannot read " + Quote(Shown(name)) + ": " + why);
        }
        // Only 0 means the end; a short read just goes round again.
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    calls_.close(fd);
    return SaveStatus::Ok();
}

std::vector<std::string> SaveFolder::Names() const {
    std::vector<std::string> names;
    // closedir also closes the descriptor it was given, so the listing works on a copy and fd_
    // stays open. The copy shares its read position with fd_, hence the rewind: without it a
    // second listing would start where the last one ended. The result includes "." and "..", and
    // is empty if the folder cannot be listed.
    int copy = ::dup(fd_);
    if (copy < 0) return names;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return names;
    }
    ::rewinddir(dir);
    while (dirent* e = ::readdir(dir)) names.emplace_back(e->d_name);
    ::closedir(dir);
    return names;
}

void SaveFolder::RemoveStaleTemporaries(const std::string& name) {
    // Under the lock no other writer has a temporary file open, so any left is from a writer
    // that was stopped in the middle.
    const std::string prefix = TemporaryPrefix(name);
    for (const auto& n : Names())
        if (n.compare(0, prefix.size(), prefix) == 0) calls_.unlinkat(fd_, n.c_str(), 0);
}

// Sorted by number and not by text, so "plan.corrupt-2" comes before "plan.corrupt-10".
std::vector<std::string> SaveFolder::AsideCopies(const std::string& name) const {
    const std::string prefix = name + ".corrupt-";
    std::vector<std::pair<long, std::string>> found;
    for (const auto& n : Names()) {
        if (n.size() <= prefix.size() || n.compare(0, prefix.size(), prefix) != 0) continue;
        std::string digits = n.substr(prefix.size());
        // Nine digits fit even a 32-bit long, so the conversion below cannot overflow and throw.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        found.emplace_back(std::stol(digits), n);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (const auto& f : found) out.push_back(Shown(f.second));
    return out;
}

// Collects the names first, then deletes, stopping at the first failure; `removed` then tells what
// is already gone. Any ending after the two prefixes matches here, not only the numbered ones
// AsideCopies lists.
SaveStatus SaveFolder::RemoveWithCopies(const std::string& name, std::vector<std::string>& removed) {
    std::vector<std::string> names;
    struct stat st {};
    // A missing file is no error, and a folder of that name is left out because this unlink
    // removes only non-folders.
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
        names.push_back(name);
    const std::string corrupt = name + ".corrupt-", temporary = TemporaryPrefix(name);
    for (const auto& n : Names())
        if (n.compare(0, corrupt.size(), corrupt) == 0 || n.compare(0, temporary.size(), temporary) == 0)
            names.push_back(n);
    for (const auto& n : names) {
        if (calls_.unlinkat(fd_, n.c_str(), 0) != 0)
            return SaveStatus::Fail(SaveCode::NotWritten, "cannot remove " + Quote(Shown(n)) + ": " + Why());
        removed.push_back(Shown(n));
    }
    if (removed.empty()) return SaveStatus::Ok();
    return SyncFolder(fd_, FolderShown());
}

// The order carries the guarantee: write a temporary, flush it, close it, rename it over the old
// file, sync the folder. Until the rename, the old file is untouched under its name.
SaveStatus SaveFolder::Replace(const std::string& name, const std::string& text) {
    if (locked_) RemoveStaleTemporaries(name);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TemporaryName(name);
        // Made afresh: never an existing file and never through a link.
        fd =
            calls_.openat(fd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
        // Only a name already taken is worth another try; errors such as a full disk would come
        // back each time.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0)
        return SaveStatus::Fail(SaveCode::NotWritten,
                                "cannot make a temporary file in " + FolderShown() + ": " + Why());
    std::string error;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = calls_.write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written counts as a failure, since retrying could loop forever.
        if (n <= 0) {
            error = "cannot write " + Quote(Shown(name)) + ": " +
                    (n < 0 ? Why() : std::string("nothing written"));
            break;
        }
        // A write may take only part of the data: 4096 of 10000 bytes leaves 5904 for the next
        // round.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that after a power cut the name cannot point at contents that
    // never reached the disk.
    if (error.empty() && calls_.fsync(fd) != 0) error = "cannot flush " + Quote(Shown(name)) + ": " + Why();
    // Closes even after an earlier error, to free the descriptor, but keeps the first error as the
    // one reported.
    if (calls_.close(fd) != 0 && error.empty()) error = "cannot close " + Quote(Shown(name)) + ": " + Why();
    if (error.empty() && calls_.renameat(fd_, temp.c_str(), fd_, name.c_str()) != 0)
        error = "cannot replace " + Quote(Shown(name)) + ": " + Why();
    if (!error.empty()) {
        calls_.unlinkat(fd_, temp.c_str(), 0);
        return SaveStatus::Fail(SaveCode::NotWritten, error);
    }
    // The rename lasts across a power cut only once the folder is synced.
    return SyncFolder(fd_, FolderShown());
}

// Takes the lowest free number from 1 to 9999: with 1 and 3 in use the file becomes number 2.
SaveStatus SaveFolder::SetAside(const std::string& name, std::string& asideName) {
    for (int n = 1; n < 10000; ++n) {
        std::string aside = name + ".corrupt-" + std::to_string(n);
        // A rename silently replaces an existing target, so an earlier copy has to be skipped
        // here.
        if (Has(aside)) continue;
        if (calls_.renameat(fd_, name.c_str(), fd_, aside.c_str()) != 0)
            return SaveStatus::Fail(SaveCode::Unreadable,
                                    "cannot rename " + Quote(Shown(name)) + ": " + Why());
        // Set before the sync, so the caller learns the new name even when the sync fails.
        asideName = Shown(aside);
        return SyncFolder(fd_, FolderShown());
    }
    return SaveStatus::Fail(SaveCode::Unreadable, "no free name to keep " + Quote(Shown(name)) + " aside");
}

}  // namespace talvo
