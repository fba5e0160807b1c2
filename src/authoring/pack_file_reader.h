#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace talvo {

/// Reads the files of one pack folder as a hostile author may have laid them out: only regular
/// files, only inside the pack's real root (links that lead out are refused), never blocking on
/// a FIFO and never throwing. Each failure comes with a plain reason ("permission denied",
/// "a folder, not a file", ...).
class PackFileReader {
  public:
    explicit PackFileReader(std::filesystem::path root);

    /// The file at pack-relative `rel` ("records/a.json"); false with `error` set.
    bool Read(const std::string& rel, std::string& text, std::string& error) const;
    bool Read(const std::string& rel, std::vector<std::uint8_t>& bytes, std::string& error) const;

    /// A folder met while listing that could not be searched, with the reason.
    struct FolderFailure {
        std::string folder;  // pack-relative, "templates/ui"
        std::string reason;
    };
    /// The pack-relative paths of the regular files below folder `rel`, sorted; links are
    /// followed only while they stay in the pack. Folders that can't be read go to `failures`.
    std::vector<std::string> List(const std::string& rel, std::vector<FolderFailure>& failures) const;

    /// Whether `full` (a path below the root) resolves to a place inside the pack's real root.
    bool InsidePack(const std::filesystem::path& full, std::string& error) const;

    /// "permission denied", "a path too long", ... for a file-system error.
    static std::string Reason(const std::error_code& ec);

  private:
    /// An open file below the root (links may not lead out of it), or -1.
    int OpenBeneath(const std::string& rel) const;
    template <class Buffer>
    bool ReadInto(const std::string& rel, Buffer& out, std::string& error) const;
    void ListInto(const std::filesystem::path& dir, int depth, std::vector<std::string>& out,
                  std::vector<FolderFailure>& failures, std::set<std::string>& visited) const;

    std::filesystem::path root_;
    std::filesystem::path realRoot_;
    std::shared_ptr<const int> rootFolder_;  // the root's descriptor, shared by copies
};

}  // namespace talvo
