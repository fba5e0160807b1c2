#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace talvo {

class ProblemList;

/// Parses a pack file (comments allowed). On failure adds one problem at "line L, column C"
/// saying what the parser met, and returns false.
bool ParseJsonText(const std::string& file, const std::string& text, nlohmann::json& out,
                   ProblemList& problems);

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
