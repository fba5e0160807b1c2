/*
 * Checks a flashing cards record by reporting how many image assets it offers and requiring a
 * first question clip.
 */
#include "content/presentation.h"

namespace talvo {

void ScriptableFlashingCardsItems::Rules(const ScriptableFlashingCardsItems& cards, RuleReport& report) {
    report.Offers("scriptableImageAssets", cards.scriptableImageAssets.size());
    report.NeedFirst(cards.questionVO, "questionVO", "the question's clip (the first is played)");
}

}  // namespace talvo
