/*
 * Follows a folder tree through one inotify descriptor and reports edits in bursts. Watch opens
 * the descriptor, and AddTree maps each watch descriptor to its path, which Drain needs because an
 * event carries only that number and a bare name. Changed has to be polled: it empties the
 * descriptor and runs the quiet timer, so nothing is noticed between calls.
 */
#include "front/sdl/pack_watcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace talvo {

namespace {

constexpr std::uint32_t kEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MODIFY;

}  // namespace

PackWatcher::PackWatcher(std::chrono::milliseconds quiet) : quiet_(quiet) {}

PackWatcher::~PackWatcher() {
    if (fd_ >= 0) ::close(fd_);
}

bool PackWatcher::Watch(const std::string& folder, std::string& error) {
    // Non-blocking, so that the read loop in Drain ends when no events are left instead of
    // stalling the caller.
    if (fd_ < 0) fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        error = std::string("cannot watch the pack's files: ") + std::strerror(errno);
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "cannot watch " + folder + ": no such folder";
        return false;
    }
    AddTree(folder);
    if (folders_.empty()) {
        error = "cannot watch " + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void PackWatcher::AddTree(const std::string& folder) {
    // Watched before it is listed, so a subfolder made during the walk still raises an event. One
    // found both ways gets the same descriptor again and only rewrites its entry.
    int wd = ::inotify_add_watch(fd_, folder.c_str(), kEvents | IN_ONLYDIR);
    if (wd >= 0) folders_[wd] = folder;
    std::error_code ec;
    // Symbolic links are not followed: a link out of the pack is not the pack's to watch.
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_directory(ec) || it->is_symlink(ec)) continue;
        int sub = ::inotify_add_watch(fd_, it->path().c_str(), kEvents | IN_ONLYDIR);
        if (sub >= 0) folders_[sub] = it->path().string();
    }
}

bool PackWatcher::Drain() {
    alignas(inotify_event) char buffer[16384];
    bool any = false;
    for (;;) {
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        // Records vary in length: a 16-byte header with a 16-byte padded name puts the next record
        // 32 bytes on.
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // The kernel has already dropped this watch, so only the map entry is left to remove.
            if (event->mask & IN_IGNORED) {
                folders_.erase(event->wd);
                continue;
            }
            any = true;
            // A folder made inside the pack (a lesson's records) is watched from now on.
            if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO)) && event->len > 0) {
                auto folder = folders_.find(event->wd);
                if (folder != folders_.end()) AddTree(folder->second + "/" + event->name);
            }
        }
    }
    return any;
}

bool PackWatcher::Changed(Clock::time_point now) {
    if (fd_ < 0) return false;
    if (Drain()) {
        if (!pending_) burstStart_ = now;
        pending_ = true;
        lastEvent_ = now;
    }
    // Each drain that finds events restarts the wait: with 100 ms of quiet and events seen at 0
    // and 60, the first call at 160 or later returns true, once.
    if (!pending_ || now - lastEvent_ < quiet_) return false;
    pending_ = false;
    return true;
}

}  // namespace talvo
