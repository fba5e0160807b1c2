#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace talvo {

class ProblemList;

/// Parses a pack file (comments allowed). On failure adds one problem at "line L, column C"
/// saying what the parser met, and returns false.
bool ParseJsonText(const std::string& file, const std::string& text, nlohmann::json& out,
                   ProblemList& problems);

}  // namespace talvo

namespace talvo {

/// `key` as one token of a JSON pointer ("~" and "/" escaped).
std::string PointerToken(const std::string& key);

}  // namespace talvo
