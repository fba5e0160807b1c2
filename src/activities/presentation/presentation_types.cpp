/*
 * Enters the presentation family in the game's registries, with the record types going to one and
 * the scene components to the other. RegisterPresentation is the entry point that calls both
 * halves.
 */
#include "activities/presentation/presentation_types.h"

#include "activities/game_registries.h"
#include "activities/kit/welcome_manager.h"
#include "activities/presentation/flash_cards_button_handler.h"
#include "activities/presentation/flashing_cards_gm.h"
#include "activities/presentation/presentation.h"
#include "activities/presentation/step_by_step_manager.h"
#include "activities/presentation/story_gm.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/question_manager.h"

namespace talvo {

// A new component of this family needs a line here under its own name.
void RegisterPresentationTypes(TypeRegistry& types) {
    types.Register<StoryGM>("StoryGM");
    types.Register<StepByStepManager>("StepByStepManager");
    types.Register<FlashingCardsGM>("FlashingCardsGM");
    types.Register<FlashCardsButtonHandler>("FlashCardsButtonHandler");
}

// Either registry may be null, and its half is then skipped, so records can be registered without
// components or the other way round.
void RegisterPresentation(const GameRegistries& game) {
    if (game.records) RegisterPresentationRecords(*game.records);
    if (game.types) RegisterPresentationTypes(*game.types);
}

}  // namespace talvo
