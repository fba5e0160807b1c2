#include "platform/ui/text.h"

#include "platform/core/world.h"
#include "platform/ui/text_metrics.h"

namespace talvo {

float Text::DrawnFontSize(Vec2 box) const {
    if (!bestFit || text.empty()) return fontSize;
    if (fitted_ > 0 && fittedFor_ == fontSize && fittedBox_ == box && fittedText_ == text) return fitted_;
    bool fits = false;
    fitted_ = world().System<TextMetrics>().FitSize(text, fontSize, minFontSize, box, wrap, bold, fits);
    fittedText_ = text;
    fittedBox_ = box;
    fittedFor_ = fontSize;
    return fitted_;
}

}  // namespace talvo
