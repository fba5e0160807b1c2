#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace talvo {

class Node;
class ProblemList;
struct PackData;
struct Sprite;
class Text;

/// Warns about a text that stands out too little from what is drawn behind it: under 4.5:1, or
/// 3:1 for large text (WCAG's contrast ratio of relative luminances). What is behind a text is
/// worked out from the built tree as the layer draws it at the reference size (1920 x 1080): the
/// images drawn before it under its lines (their colour times their sprite's pixels, blended in
/// drawing order) over the camera's background. Nine in ten points of the text's lines must reach
/// the ratio, so a label that reaches past its tile onto a darker ground is told, while a thin
/// border under the edge of its box is not.
///
/// A text that is still empty (filled in play) is checked with one line of its size across its
/// box. A hidden part (a panel shown later) is checked as it will show, over what is drawn before
/// it. A template alone counts only what it draws itself: the points it leaves uncovered are
/// up to the scene it goes into.
class ContrastCheck {
  public:
    /// The most a normal text may fall short of, and a large one.
    static constexpr double kNormalRatio = 4.5;
    static constexpr double kLargeRatio = 3.0;
    /// The share of a text's box, in percent, that must reach the ratio.
    static constexpr std::size_t kCoveredPercent = 90;

    /// WCAG's relative luminance of a colour's sRGB channels: 0 for black, 1 for white.
    static double Luminance(Color c);
    /// The contrast ratio of two colours (alpha ignored): 1 for equal ones, 21 for black on white.
    static double Ratio(Color a, Color b);
    /// 18 pt, or 14 pt bold: 24 or 18.67 reference pixels (a reference pixel is 1/96 inch).
    static bool IsLarge(float fontSize, bool bold);

    explicit ContrastCheck(const PackData& pack) : pack_(pack) {}

    /// The top nodes of a built scene under `holder`; its layout groups are run first.
    void CheckScene(const std::string& file, Node& holder, ProblemList& problems);
    /// A template's built root, placed alone on a reference-size canvas.
    void CheckTemplate(const std::string& file, Node& root, ProblemList& problems);

  private:
    enum class Ground { Known, UpToTheScene };

    /// An image as drawn: its rectangle on screen, its tint (alpha included) and its picture.
    struct Layer {
        Rect rect;
        Color tint;
        const Sprite* sprite = nullptr;
    };
    struct Frame {
        Vec2 centre;
        Vec2 size;
        Vec2 scale{1, 1};
        float alpha = 1;
    };
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    /// Whether the path handed to Walk is the node's own (a canvas, named by its scene path) or its
    /// parent's, to which the node's name is added.
    enum class PathIs { Own, Parents };
    void Walk(Node& node, Frame frame, const std::string& path, PathIs pathIs);
    void CheckText(const Text& text, const Frame& frame, const std::string& path);
    /// What lies under screen point `p` with `under` (layers drawn so far); false where the
    /// template leaves it to the scene.
    bool Behind(Vec2 p, const std::vector<const Layer*>& under, Color& out);
    const Pixels* PixelsOf(const Sprite& sprite);

    const PackData& pack_;
    std::map<std::string, Pixels> pixels_;
    // The tree in hand.
    std::string file_;
    ProblemList* problems_ = nullptr;
    Ground ground_ = Ground::Known;
    Color background_{0, 0, 0, 1};
    std::vector<Layer> layers_;
};

}  // namespace talvo
