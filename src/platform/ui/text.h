#pragma once

#include <cstddef>
#include <string>

#include "platform/core/rule_report.h"
#include "platform/gfx/draw_list_names.h"
#include "platform/ui/graphic.h"

namespace talvo {

/// A text label; `fontSize` is in layout units. With `bestFit`, text too long for the label's
/// box is drawn smaller, down to `minFontSize` (measured by TextMetrics).
class Text : public Graphic {
  public:
    /// A label draws at most this many bytes of its text (a screenful many times over); the rest
    /// is left out, so a hostile text costs no more to draw than a long one.
    static constexpr std::size_t kMaxDrawnBytes = 2000;

    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

    std::string text;
    float fontSize = 40;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    bool bestFit = false;
    float minFontSize = 24;

    /// The size to draw at for a box of `box` (the label's size, in the same units as
    /// `fontSize`): `fontSize`, or smaller with best fit. With `pixelsPerUnit`, the fit is made
    /// in whole pixels, as the renderer draws type, so the text drawn fits as measured.
    /// Remembered for the same text, box and scale.
    float DrawnFontSize(Vec2 box, float pixelsPerUnit = 1) const;
    /// Whether `candidate` would fit this label's authored box at `minFontSize` (with best fit)
    /// or at `fontSize`: "" when it does (or the box is only known when played: stretched
    /// anchors in a parent sized by the screen or a layout), else what it needs.
    std::string FitProblem(const std::string& candidate) const;

    /// `talvo check`: an authored text that does not fit even at `minFontSize` is a warning.
    static void Rules(const Text& label, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("wrap", wrap);
        v("bold", bold);
        v("bestFit", bestFit);
        v("minFontSize", minFontSize);
    }

  private:
    mutable std::string fittedText_;
    mutable Vec2 fittedBox_{};
    mutable float fittedScale_ = 0;
    mutable float fittedFor_ = 0;
    mutable float fitted_ = 0;
};

}  // namespace talvo
