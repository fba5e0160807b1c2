#pragma once

#include <string>

#include "platform/gfx/draw_list_names.h"
#include "platform/ui/graphic.h"

namespace talvo {

/// A text label; `fontSize` is in layout units.
class Text : public Graphic {
  public:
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
