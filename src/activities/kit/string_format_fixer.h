#pragma once

#include <string>

namespace talvo {

/// Turns the authored escape pairs backslash-t and backslash-n into a tab and a line break
/// (authors write multi-line texts with these pairs).
std::string stringFormatFixer(std::string message);

}  // namespace talvo
