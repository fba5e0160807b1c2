#include "activities/presentation/presentation.h"
#include "activities/presentation/presentation_types.h"
#include "platform/core/type_registry.h"

namespace talvo {

// Story, step by step, flash cards: each record type under its name and authoring menu path.
void RegisterPresentationRecords(RecordRegistry& r) {
    r.Register<ScriptableStoryItem>("ScriptableStoryItem", "TalvoData/Story Item");
    r.Register<ScriptableStepByStepItems>("ScriptableStepByStepItems", "TalvoData/Step by Step Items");
    r.Register<ScriptableFlashingCardsItems>("ScriptableFlashingCardsItems", "TalvoData/FlashingCards Items");
}

}  // namespace talvo
