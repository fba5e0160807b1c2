#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace talvo {

/// How much of a font file is read before it is trusted.
enum class FontReading {
    Metrics,     // its tables and every character's advance (enough to measure text)
    EveryGlyph,  // and each glyph's outline loaded as the renderer loads it (a pack check)
};

/// A font file left out, and why.
struct FontFailure {
    std::string path;
    std::string why;
};

/// What text measuring needs of one TTF/OTF file, read through FreeType (which checks every
/// offset it follows; fonts are pack files, outside input). The file is not kept open.
class FontFile {
  public:
    /// Reads `path`; null with `why` set when FreeType cannot use it.
    static std::unique_ptr<FontFile> Read(const std::string& path, FontReading reading, std::string& why);

    /// A character's advance in em (the missing-glyph box's for a character the font lacks).
    float Advance(int codePoint) const;
    /// Ascent to descent plus the line gap, in em.
    float LineHeight() const { return lineHeight_; }

  private:
    std::unordered_map<int, float> advances_;
    float missingAdvance_ = 0.55f;
    float lineHeight_ = 1.2f;
};

}  // namespace talvo
