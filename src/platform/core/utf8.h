#pragma once

#include <cstddef>
#include <string_view>

namespace talvo {

/// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);

/// The largest prefix length of `text` that is at most `bytes` long and ends on a character boundary.
std::size_t Utf8Prefix(std::string_view text, std::size_t bytes);

}  // namespace talvo
