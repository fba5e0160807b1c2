#pragma once

#include "platform/gfx/draw_list_names.h"
#include "platform/ui/graphic.h"

namespace talvo {

struct Sprite;
class RuleReport;

/// Simple: the whole picture stretched over the rectangle. Filled: only part of it shows.
/// Sliced / Tiled: cut along the sprite's border, corners at their size and the rest stretched
/// or repeated. Sliced without a border draws as Simple; Tiled without one repeats the picture.
enum class ImageType { Simple, Filled, Sliced, Tiled };
TALVO_ENUM_NAMES(ImageType, "Simple", "Filled", "Sliced", "Tiled");

/// A picture (or a plain rectangle of `color` without one), optionally only partly filled.
/// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 the corner
/// 0 lower left, 1 upper left, 2 upper right, 3 lower right; Radial180 the edge 0 bottom,
/// 1 left, 2 top, 3 right; Radial360 the start 0 bottom, 1 right, 2 top, 3 left.
class Image : public Graphic {
  public:
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    /// Sets the fill amount, kept within 0..1.
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    /// A sliced picture without a border draws stretched whole, which the author did not mean.
    static void Rules(const Image& image, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", sprite);
        v("type", type);
        v("fillMethod", fillMethod);
        v("fillOrigin", fillOrigin);
        v("fillAmount", fillAmount);
        v("fillClockwise", fillClockwise);
        v("preserveAspect", preserveAspect);
    }
};

}  // namespace talvo
