#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace talvo {

void RegisterPlatformTypes(TypeRegistry& types) {
    // Each module of the layer registers its own components.
    RegisterAudioTypes(types);
}

}  // namespace talvo
