#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace talvo {

/// The texts of a pack's records that the learner hears, and whether each has its clip: one
/// table of (record type, text field, clip field) for the check's count and for `talvo voice`.
class SpokenFields {
  public:
    struct Silent {
        std::string file;       // pack path of the record file
        std::string text;       // what is to be spoken
        std::string clipField;  // where its clip goes
        bool clipIsList = false;
    };
    /// Every spoken text of the pack's record files whose clip field is empty.
    static std::vector<Silent> FindSilent(const std::filesystem::path& pack);
};

}  // namespace talvo
