/*
 * Adds the two input component types to the given registry, each under the name passed beside it.
 */
#include "platform/input/input_types.h"

#include "platform/core/type_registry.h"
#include "platform/input/event_trigger.h"
#include "platform/input/focusable.h"

namespace talvo {

void RegisterInputTypes(TypeRegistry& types) {
    types.Register<EventTrigger>("EventTrigger");
    types.Register<Focusable>("Focusable");
}

}  // namespace talvo
