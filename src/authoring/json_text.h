#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace talvo {

class ProblemList;

/// How far a pack file may grow, and the values every file of one pack may hold together: far
/// beyond any real pack (the demo's largest file holds 2,000 values, all of it 23,000), so a
/// pack of any shape is read in bounded memory.
struct JsonLimits {
    static constexpr std::size_t kFileBytes = std::size_t{8} << 20;
    static constexpr std::size_t kFileValues = 100'000;
    static constexpr std::size_t kArrayItems = 10'000;
    static constexpr std::size_t kObjectKeys = 1'000;
    static constexpr std::size_t kDepth = 200;
    static constexpr std::size_t kPackValues = 1'000'000;
};

/// The values left for the rest of one pack's files.
struct JsonBudget {
    std::size_t values = JsonLimits::kPackValues;
};

/// Parses a pack file (comments allowed). On failure adds one problem at "line L, column C"
/// saying what the parser met, or at the value past a limit, and returns false. The file's
/// values are taken from `budget` when one is given.
bool ParseJsonText(const std::string& file, const std::string& text, nlohmann::json& out,
                   ProblemList& problems, JsonBudget* budget = nullptr);

/// What FindTopLevelText met.
enum class TopLevelText {
    Found,   // the key holds a text
    Absent,  // an object without the key
    Other,   // not an object, not valid JSON or not a text at the key: parse it whole to tell why
};

/// The text at top-level `key` of a JSON object, read only as far as that key (a scene's name
/// without building its whole tree).
TopLevelText FindTopLevelText(const std::string& text, const std::string& key, std::string& out);

}  // namespace talvo

namespace talvo {

/// `key` as one token of a JSON pointer ("~" and "/" escaped).
std::string PointerToken(const std::string& key);

}  // namespace talvo
