/*
 * Text's best-fit side: picks the size a label is drawn at and words the warning for authored text
 * that cannot fit. Both paths ask the world's TextMetrics; drawing keeps its answer in the mutable
 * fitted_ members, while the check measures afresh each time.
 */
#include "platform/ui/text.h"

#include <cstdio>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/text_metrics.h"

namespace talvo {

float Text::DrawnFontSize(Vec2 box) const {
    if (!bestFit || text.empty()) return fontSize;
    // A zero fitted_ means nothing has been measured yet, so the first call goes on to FitSize.
    if (fitted_ > 0 && fittedFor_ == fontSize && fittedBox_ == box && fittedText_ == text) return fitted_;
    bool fits = false;
    fitted_ = world().System<TextMetrics>().FitSize(text, fontSize, minFontSize, box, wrap, bold, fits);
    fittedText_ = text;
    fittedBox_ = box;
    fittedFor_ = fontSize;
    return fitted_;
}

std::string Text::FitProblem(const std::string& candidate) const {
    const RectTransform& r = node().rect();
    if (!bestFit || candidate.empty() || !(r.anchorMin == r.anchorMax)) return "";
    Vec2 box = r.sizeDelta;
    TextMetrics& metrics = world().System<TextMetrics>();
    bool fits = false;
    metrics.FitSize(candidate, fontSize, minFontSize, box, wrap, bold, fits);
    if (fits) return "";
    int lines = 0;
    // FitSize reports only a size and a flag, so the text is measured once more at the minimum to
    // get the numbers for the message.
    Vec2 needs = metrics.Measure(candidate, minFontSize, wrap ? box.x : 0, bold, &lines);
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, " needs %.0f x %.0f (%d lines) at size %.0f in a %.0f x %.0f label",
                  needs.x, needs.y, lines, minFontSize, box.x, box.y);
    return buffer;
}

void Text::Rules(const Text& label, RuleReport& report) {
    std::string problem = label.FitProblem(label.text);
    if (!problem.empty())
        report.Warning("/text", "a text that fits its label", report.Quote(label.text) + problem);
}

}  // namespace talvo
