#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text_metrics.h"

namespace talvo {

float Text::DrawnFontSize(Vec2 box, float pixelsPerUnit) const {
    if (!bestFit || text.empty() || !(pixelsPerUnit > 0)) return fontSize;
    if (fitted_ > 0 && fittedFor_ == fontSize && fittedBox_ == box && fittedScale_ == pixelsPerUnit &&
        fittedText_ == text)
        return fitted_;
    const TextMetrics& metrics = world().System<TextMetrics>();
    const float s = pixelsPerUnit;
    // The renderer draws whole pixel sizes and wraps at whole pixel widths.
    Vec2 pixels{std::floor(box.x * s), box.y * s};
    bool fits = false;
    float full = std::round(fontSize * s);
    if (full >= 1 && metrics.FitSize(text, full, full, pixels, wrap, bold, fits) > 0 && fits) {
        fitted_ = fontSize;
    } else {
        float size = metrics.FitSize(text, std::max(1.0f, std::floor(fontSize * s)),
                                     std::max(1.0f, std::ceil(minFontSize * s)), pixels, wrap, bold, fits);
        fitted_ = std::min(fontSize, size / s);
    }
    fittedText_ = text;
    fittedBox_ = box;
    fittedFor_ = fontSize;
    fittedScale_ = pixelsPerUnit;
    return fitted_;
}

namespace {

// The box a label is authored to have, where its anchors and its parents' fix it: a pinned
// node's own size, or a stretched one's inside a parent whose size is known so. False when a
// parent up the line is sized by the screen or a layout (the box is only known when played).
bool AuthoredBox(const Node& node, Vec2& box) {
    const RectTransform& r = node.rect();
    if (r.anchorMin == r.anchorMax) {
        box = r.sizeDelta;
        return true;
    }
    const Node* parent = node.parent();
    if (!parent || parent->GetComponent<Canvas>()) return false;
    if (parent->parent() && parent->parent()->GetComponent<LayoutGroup>()) return false;
    Vec2 outer{};
    if (!AuthoredBox(*parent, outer)) return false;
    box = r.Size(outer);
    return true;
}

}  // namespace

std::string Text::FitProblem(const std::string& candidate) const {
    Vec2 box{};
    if (candidate.empty() || !AuthoredBox(node(), box)) return "";
    // Without best fit the text is drawn at its one size.
    float smallest = bestFit ? std::min(minFontSize, fontSize) : fontSize;
    TextMetrics& metrics = world().System<TextMetrics>();
    bool fits = false;
    metrics.FitSize(candidate, fontSize, smallest, box, wrap, bold, fits);
    if (fits) return "";
    int lines = 0;
    Vec2 needs = metrics.Measure(candidate, smallest, wrap ? box.x : 0, bold, &lines);
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, " needs %.0f x %.0f (%d lines) at size %.0f in a %.0f x %.0f label",
                  needs.x, needs.y, lines, smallest, box.x, box.y);
    return buffer;
}

void Text::Rules(const Text& label, RuleReport& report) {
    std::string problem = label.FitProblem(label.text);
    if (!problem.empty())
        report.Warning("/text", "a text that fits its label", report.Quote(label.text) + problem);
}

}  // namespace talvo
