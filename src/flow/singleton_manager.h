#pragma once

#include <array>

#include "platform/core/component.h"

namespace talvo {

/// Creates the flow controller, audio service and scene loader from their templates when a
/// scene starts without them, so every scene can be started on its own.
class SingletonManager : public Component {
  public:
    struct Service {
        const char* tag;
        const char* templatePath;
    };
    /// The services, by the tag each one's object carries, in the order they are made.
    static constexpr std::array<Service, 3> kServices = {{
        {"GameManager", "Prefabs/Managers/GameManager"},
        {"AudioManager", "Prefabs/Managers/AudioManager"},
        {"LoadingManager", "Prefabs/Managers/LoadingManager"},
    }};

    void Awake() override;
};

}  // namespace talvo
