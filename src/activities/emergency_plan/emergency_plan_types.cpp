/*
 * Hands the emergency plan's component types to the type registry under the names that scenes and
 * templates use; the family entry point does so only when the caller supplied that registry, so a
 * reader of records alone passes through.
 */
#include "activities/emergency_plan/emergency_plan_types.h"

#include "activities/emergency_plan/address_data_handler.h"
#include "activities/emergency_plan/emergency_gm.h"
#include "activities/emergency_plan/member_data_handler.h"
#include "activities/game_registries.h"
#include "activities/kit/welcome_manager.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/ui/input_field.h"

namespace talvo {

void RegisterEmergencyPlanTypes(TypeRegistry& types) {
    types.Register<EmergencyGM>("EmergencyGM");
    types.Register<AddressDataHandler>("AddressDataHandler");
    types.Register<MemberDataHandler>("MemberDataHandler");
}

void RegisterEmergencyPlan(const GameRegistries& game) {
    if (game.types) RegisterEmergencyPlanTypes(*game.types);
}

}  // namespace talvo
