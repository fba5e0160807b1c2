#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace talvo {

struct Sprite;

/// How an image is cut when it is only partly filled.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// Whether a picture is cut along its sprite's border: corners keep their size, sides and centre
/// stretch (Sliced) or repeat (Tiled).
enum class SpriteSlicing { None, Sliced, Tiled };

/// Where text sits in its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// One thing to draw. Positions are screen pixels with the origin at the lower left and y up
/// (the front end flips them for its window). Colours carry the effective alpha.
struct DrawCommand {
    enum class Kind { Sprite, Text, Line, Rect };
    Kind kind = Kind::Rect;
    Rect rect;  // Sprite, Text, Rect: the widget's rectangle on screen
    Color color;

    // Sprite: the picture (null draws a plain rectangle of `color`) and how much of it shows.
    const Sprite* sprite = nullptr;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    SpriteSlicing slicing = SpriteSlicing::None;
    float borderScale = 1;  // screen pixels per picture pixel of the sprite's border, when sliced

    // Text: the string, its size in pixels, alignment and wrapping.
    std::string text;
    float fontSize = 0;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    // Text: only what falls within this rectangle shows, so a long text never reaches past its
    // box (a zero size: no cut).
    Rect clip;

    // Line: the polyline in screen pixels, widths in pixels at its two ends, end colour.
    std::vector<Vec2> points;
    float startWidth = 0;
    float endWidth = 0;
    Color endColor;
};

/// A frame's picture: commands in drawing order (later ones cover earlier ones).
struct DrawList {
    Vec2 screenSize{1920, 1080};
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawCommand> commands;
};

}  // namespace talvo
