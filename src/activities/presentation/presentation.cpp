/*
 * Checks the authored story, step-by-step and flash-card records and reports gaps to a RuleReport.
 * Nothing is changed or stopped here; each rule only adds its findings to the report.
 */
#include "activities/presentation/presentation.h"

namespace talvo {

void ScriptableStoryItem::Rules(const ScriptableStoryItem& story, RuleReport& report) {
    if (story.title.empty()) report.Warning("/title", "the story's title", "empty text");
    if (story.text.empty()) report.Warning("/text", "the story's text", "empty text");
    report.NeedFirst(story.voiceOver, "voiceOver", "the story read aloud (the first is played)");
}

void ScriptableStepByStepItems::Rules(const ScriptableStepByStepItems& steps, RuleReport& report) {
    report.NeedFirst(steps.scriptableImageAssets, "scriptableImageAssets", "at least one step");
    // Each step is checked on its own, and the path carries its zero-based index: the third step
    // is reported under "/scriptableImageAssets/2".
    for (std::size_t i = 0; i < steps.scriptableImageAssets.size(); ++i) {
        const ScriptableImageAssets* step = steps.scriptableImageAssets[i];
        if (!step) continue;  // a missing reference is the loader's error
        std::string path = "/scriptableImageAssets/" + std::to_string(i);
        if (!step->imageAsset) report.Warning(path, "a step with its picture", "none");
        if (step->voiceOver.empty()) report.Warning(path, "a step with its spoken line", "none");
    }
}

void ScriptableFlashingCardsItems::Rules(const ScriptableFlashingCardsItems& cards, RuleReport& report) {
    // Hands over the number of cards in the record, the counterpart to the button count that
    // FlashingCardsGM::Rules gives as its board.
    report.Offers("scriptableImageAssets", cards.scriptableImageAssets.size());
    report.NeedFirst(cards.questionVO, "questionVO", "the question's clip (the first is played)");
}

}  // namespace talvo
