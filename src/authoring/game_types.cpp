#include "authoring/game_types.h"

#include "activities/hands_on/hands_on_types.h"
#include "activities/multiple_choice/multiple_choice_types.h"
#include "flow/flow_types.h"
#include "services/service_types.h"

namespace talvo {

void RegisterGameTypes(TypeRegistry& types) {
    RegisterFlowTypes(types);
    RegisterServiceTypes(types);
    RegisterMultipleChoiceTypes(types);
    RegisterHandsOnTypes(types);
}

}  // namespace talvo
