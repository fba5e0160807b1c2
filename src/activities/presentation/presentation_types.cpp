#include "activities/presentation/presentation_types.h"

#include "activities/presentation/flash_cards_button_handler.h"
#include "activities/presentation/flashing_cards_gm.h"
#include "activities/presentation/step_by_step_manager.h"
#include "activities/presentation/story_gm.h"
#include "platform/core/type_registry.h"

namespace talvo {

void RegisterPresentationTypes(TypeRegistry& types) {
    types.Register<StoryGM>("StoryGM");
    types.Register<StepByStepManager>("StepByStepManager");
    types.Register<FlashingCardsGM>("FlashingCardsGM");
    types.Register<FlashCardsButtonHandler>("FlashCardsButtonHandler");
}

}  // namespace talvo
