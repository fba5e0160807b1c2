#pragma once

#include <string>

namespace talvo {

/// Where a synthesised clip lives in a pack: named by its text and voice, so the same words in
/// the same voice are spoken once and a changed text gets a clip of its own.
class ClipName {
  public:
    static constexpr const char* kFolder = "audio/lessons";
    /// "audio/lessons/en-1f3a9c0d5e7b2a41.ogg"
    static std::string For(const std::string& text, const std::string& voice);
};

}  // namespace talvo
