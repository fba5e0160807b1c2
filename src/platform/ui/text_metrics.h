#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/ui/font_file.h"

namespace talvo {

/// Measures text the way the front end lays it out (words wrapped greedily at the box's width,
/// lines a line height apart), from the pack's own font files, so a label can shrink to fit
/// without a renderer: headless, in tests and in `talvo check`. Without a font it estimates
/// (an average advance of 0.55 em), which errs on the wide side.
class TextMetrics : public WorldSystem {
  public:
    explicit TextMetrics(World&);
    ~TextMetrics() override;

    /// Reads the regular and bold faces (TTF files); false when the regular one is unusable. A
    /// face that does not read is left out, logged and listed in FontErrors().
    bool LoadFonts(const std::string& regularPath, const std::string& boldPath,
                   FontReading reading = FontReading::Metrics);
    /// Reads the faces of a folder as the front end picks them (sorted; a name with "bold" is
    /// the bold face, the first other one the regular face).
    bool LoadFontFolder(const std::string& folder, FontReading reading = FontReading::Metrics);
    bool HasFont() const;
    /// The font files of the last load that were left out, and why.
    const std::vector<FontFailure>& FontErrors() const { return errors_; }

    /// The size of `text` at `fontSize` (same units as the result), wrapped at `wrapWidth`
    /// (0: no wrapping), and its line count.
    Vec2 Measure(const std::string& text, float fontSize, float wrapWidth, bool bold,
                 int* lines = nullptr) const;
    /// The largest size from `maxSize` down to `minSize` at which the text fits `box`; returns
    /// `minSize` with `fits` false when not even that does.
    float FitSize(const std::string& text, float maxSize, float minSize, Vec2 box, bool wrap, bool bold,
                  bool& fits) const;

    /// One loaded font file (defined in the source).
    struct Face;

  private:
    float Advance(const Face* face, const std::string& word, float fontSize) const;

    Log& log_;
    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
    std::vector<FontFailure> errors_;
};

}  // namespace talvo
