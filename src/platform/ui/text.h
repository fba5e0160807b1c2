#pragma once

#include <cstddef>
#include <string>

#include "platform/gfx/draw_list_names.h"
#include "platform/ui/graphic.h"

namespace talvo {

/// A text label; `fontSize` is in layout units.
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

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("wrap", wrap);
        v("bold", bold);
    }
};

}  // namespace talvo
