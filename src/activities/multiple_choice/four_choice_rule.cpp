#include "activities/multiple_choice/four_choice_rule.h"

#include "flow/game_manager.h"

namespace talvo {

void FourChoiceRule::Apply(const std::string& activeScene) {
    if (activeScene != "MCOneImageFourChoices") return;
    if (GameManager::instance) GameManager::instance->ForceAddRepeatingSceneDict("MCOneImageThreeChoices");
}

}  // namespace talvo
