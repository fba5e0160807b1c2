#pragma once

#include <chrono>
#include <map>
#include <string>

namespace talvo {

/// Tells when the files of a pack folder have changed (Linux inotify): the folder and every
/// folder below it are watched, folders made later too. A burst of changes (an editor's save,
/// a lesson build writing dozens of files) is told once, after `quiet` without another.
class PackWatcher {
  public:
    using Clock = std::chrono::steady_clock;

    explicit PackWatcher(std::chrono::milliseconds quiet = std::chrono::milliseconds(100));
    ~PackWatcher();
    PackWatcher(const PackWatcher&) = delete;
    PackWatcher& operator=(const PackWatcher&) = delete;

    /// Starts watching `folder`; false with `error` when the system refuses.
    bool Watch(const std::string& folder, std::string& error);
    /// Reads what changed so far (never waits); true once a burst of changes has ended by `now`.
    bool Changed(Clock::time_point now);
    /// When the burst last told by Changed began.
    Clock::time_point burstStart() const { return burstStart_; }
    int foldersWatched() const { return static_cast<int>(folders_.size()); }

  private:
    void AddTree(const std::string& folder);
    bool Drain();

    std::chrono::milliseconds quiet_;
    int fd_ = -1;
    std::map<int, std::string> folders_;  // watch descriptor -> folder
    bool pending_ = false;
    Clock::time_point burstStart_{}, lastEvent_{};
};

}  // namespace talvo
