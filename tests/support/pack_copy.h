#pragma once

#include <filesystem>
#include <string>

namespace talvo {

/// A throwaway copy of a pack whose files a test changes, removed with it.
class PackCopy {
  public:
    PackCopy(const std::filesystem::path& pack, const std::string& name);
    ~PackCopy();
    PackCopy(const PackCopy&) = delete;
    PackCopy& operator=(const PackCopy&) = delete;

    std::string path() const { return dir_.string(); }
    /// Replaces the first `from` in the pack's `file` by `to`; false when there is none.
    bool Replace(const std::string& file, const std::string& from, const std::string& to) const;

  private:
    std::filesystem::path dir_;
};

}  // namespace talvo
