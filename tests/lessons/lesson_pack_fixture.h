#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace talvo {

/// A throwaway copy of the demo pack for lessons to be built into.
class DemoPackCopy {
  public:
    DemoPackCopy();
    ~DemoPackCopy();
    DemoPackCopy(const DemoPackCopy&) = delete;
    DemoPackCopy& operator=(const DemoPackCopy&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::string path() const { return dir_.string(); }
    /// Writes a lesson file beside the pack (not in it) and gives its path.
    std::string WriteLesson(const std::string& name, const std::string& text) const;
    /// Every file of the pack with its bytes, to see what a command changed.
    std::map<std::string, std::string> Snapshot() const;
    /// `talvo lesson ARGS --pack DIR`'s exit code; its output and errors in `output`.
    int Lesson(const std::vector<std::string>& args, std::string& output) const;
    /// `talvo check DIR`'s summary line and exit code.
    int Check(std::string& output) const;

  private:
    std::filesystem::path root_, dir_;
};

}  // namespace talvo
