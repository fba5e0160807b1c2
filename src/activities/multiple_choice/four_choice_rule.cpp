/*
 * Ties the end of one scene to the repeat counter of another; Apply and Describe read the same
 * constants, so the listing matches the behaviour.
 */
#include "activities/multiple_choice/four_choice_rule.h"

#include "flow/game_manager.h"

namespace talvo {

void FourChoiceRule::Apply(const std::string& activeScene) {
    if (activeScene != kFinishedScene) return;
    if (GameManager::instance) GameManager::instance->ForceAddRepeatingSceneDict(kAlsoRaised);
}

NamedTable FourChoiceRule::Describe() {
    return {"endRaises", {{{"scene", kFinishedScene}, {"raises", kAlsoRaised}}}};
}

}  // namespace talvo
