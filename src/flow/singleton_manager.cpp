#include "flow/singleton_manager.h"

#include "platform/core/world.h"

namespace talvo {

void SingletonManager::Awake() {
    World& w = world();
    if (!w.FindWithTag("GameManager")) w.Instantiate("Prefabs/Managers/GameManager");
    if (!w.FindWithTag("AudioManager")) w.Instantiate("Prefabs/Managers/AudioManager");
    if (!w.FindWithTag("LoadingManager")) w.Instantiate("Prefabs/Managers/LoadingManager");
}

}  // namespace talvo
