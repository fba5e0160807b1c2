#include "flow/tutorial_script.h"

#include "flow/game_manager.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"

namespace talvo {

void TutorialScript::Start() {
    DoesThisSceneNeedTutorial();
}

void TutorialScript::DoesThisSceneNeedTutorial() {
    // Without a flow controller nobody remembers what was shown: the overlay stays as authored.
    if (!GameManager::instance) return;
    if (!GameManager::instance->NeedTutorial(LoadingManager::ActiveSceneName(world())))
        node().SetActive(false);
}

}  // namespace talvo
