/*
 * Registers the hands-on components and holders under the text names given here. RegisterHandsOn
 * is the entry for the whole family: it passes each registry it was given to the function that
 * fills it, components here and holders in the family's records source.
 */
#include "activities/hands_on/hands_on_types.h"

#include "activities/game_registries.h"
#include "activities/hands_on/experience_gm.h"
#include "activities/hands_on/experience_panel_handler.h"
#include "activities/hands_on/experience_row.h"
#include "activities/hands_on/friction_box.h"
#include "activities/hands_on/friction_gm.h"
#include "activities/hands_on/hands_on.h"
#include "activities/hands_on/slicing_fractions_gm.h"
#include "activities/kit/welcome_manager.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace talvo {

void RegisterHandsOnTypes(TypeRegistry& types) {
    types.Register<SlicingFractionsGM>("SlicingFractionsGM");
    types.Register<FrictionGM>("FrictionGM");
    types.Register<FrictionBox>("FrictionBox");
    types.Register<ExperienceGM>("ExperienceGM");
    types.Register<ExperiencePanelHandler>("ExperiencePanelHandler");
    types.Register<ExperienceRow>("ExperienceRow");
}

void RegisterHandsOn(const GameRegistries& game) {
    // Both registries are optional: a caller that sets only one pointer gets just that half
    // registered, and a null one is skipped.
    if (game.records) RegisterHandsOnRecords(*game.records);
    if (game.types) RegisterHandsOnTypes(*game.types);
}

}  // namespace talvo
