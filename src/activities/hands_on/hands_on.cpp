#include "activities/hands_on/hands_on.h"

namespace talvo {

void ScriptableSlicingFractionsHolder::Rules(const ScriptableSlicingFractionsHolder& holder,
                                             RuleReport& report) {
    if (holder.shapes.empty()) report.Warning("/shapes", "at least one shape", "an empty list");
    for (std::size_t i = 0; i < holder.shapes.size(); ++i) {
        const SlicingShape& shape = holder.shapes[i];
        const std::string at = "/shapes/" + std::to_string(i);
        if (!shape.background) report.Warning(at + "/background", "the shape's outline picture", "none");
        if (!shape.foreground) report.Warning(at + "/foreground", "the shape's filled picture", "none");
        if (shape.parts < 1 || shape.parts > kMaxParts)
            report.Warning(at + "/parts", "1 to " + std::to_string(kMaxParts) + " parts",
                           std::to_string(shape.parts));
    }
}

void ScriptableExperienceHolder::Rules(const ScriptableExperienceHolder& holder, RuleReport& report) {
    report.NeedFirst(holder.experiences, "experiences", "at least one experience");
    for (std::size_t i = 0; i < holder.experiences.size(); ++i) {
        const ScriptableImageAssets* experience = holder.experiences[i];
        if (experience && experience->objectName.empty())
            report.Warning("/experiences/" + std::to_string(i) + "/objectName", "the experience's name",
                           "an empty list");
    }
    if (holder.prompts.size() > holder.experiences.size())
        report.Warning("/prompts", "at most one prompt per experience",
                       std::to_string(holder.prompts.size()) + " prompts");
}

}  // namespace talvo
