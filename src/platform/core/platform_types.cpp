#include "platform/core/world.h"

namespace talvo {

void RegisterPlatformTypes(TypeRegistry& types) {
    (void)types;  // each module of the layer adds its registration call here
}

}  // namespace talvo
