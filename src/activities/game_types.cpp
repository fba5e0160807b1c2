/*
 * Fills the registries the caller supplied, shared types first, then the activity families,
 * expanding one list twice: to declare their register functions and to call them.
 */
#include "activities/game_types.h"

#include "activities/kit/kit_types.h"
#include "content/content_records.h"
#include "flow/flow_types.h"
#include "services/service_types.h"

namespace talvo {

#define TALVO_ACTIVITY_FAMILY(family) void Register##family(const GameRegistries& game);
#include "activities/activity_families.inc"
#undef TALVO_ACTIVITY_FAMILY

void RegisterGame(const GameRegistries& game) {
    if (game.records) RegisterSharedRecords(*game.records);
    if (game.types) {
        RegisterFlowTypes(*game.types);
        RegisterServiceTypes(*game.types);
        RegisterKitTypes(*game.types);
    }
// Runs even when a registry is null, so a family checks each pointer it uses.
#define TALVO_ACTIVITY_FAMILY(family) Register##family(game);
#include "activities/activity_families.inc"
#undef TALVO_ACTIVITY_FAMILY
}

}  // namespace talvo
