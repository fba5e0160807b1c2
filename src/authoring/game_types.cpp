/*
 * Fills the given registry by calling the registration functions of the flow, service,
 * multiple-choice and matching types in turn.
 */
#include "authoring/game_types.h"

#include "activities/matching/matching_types.h"
#include "activities/multiple_choice/multiple_choice_types.h"
#include "flow/flow_types.h"
#include "services/service_types.h"

namespace talvo {

void RegisterGameTypes(TypeRegistry& types) {
    RegisterFlowTypes(types);
    RegisterServiceTypes(types);
    RegisterMultipleChoiceTypes(types);
    RegisterMatchingTypes(types);
}

}  // namespace talvo
