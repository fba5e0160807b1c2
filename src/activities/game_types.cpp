/*
 * Expands the activity family list twice: first to declare one registration function for each
 * family, then to call them all after the flow, service and kit types are registered.
 */
#include "activities/game_types.h"

#include "activities/kit/kit_types.h"
#include "flow/flow_types.h"
#include "services/service_types.h"

namespace talvo {

#define TALVO_ACTIVITY_FAMILY(family) void Register##family##Types(TypeRegistry& types);
#include "activities/activity_families.inc"
#undef TALVO_ACTIVITY_FAMILY

void RegisterGameTypes(TypeRegistry& types) {
    RegisterFlowTypes(types);
    RegisterServiceTypes(types);
    RegisterKitTypes(types);
#define TALVO_ACTIVITY_FAMILY(family) Register##family##Types(types);
#include "activities/activity_families.inc"
#undef TALVO_ACTIVITY_FAMILY
}

}  // namespace talvo
