#include "activities/hands_on/experience_gm.h"

#include <algorithm>

#include "activities/hands_on/experience_panel_handler.h"
#include "activities/kit/activity_start.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"

namespace talvo {

void ExperienceGM::Start() {
    // The Fin button keeps the state and action the scene gave it.
    finButton = ActivityStart::FindFinButton(world());
    if (experiencePanelHandlers.size() != expPanels.size())
        LogError(LoadingManager::ActiveSceneName(world()) + ": " +
                 std::to_string(experiencePanelHandlers.size()) + " journal handlers for " +
                 std::to_string(expPanels.size()) + " panels; the handlers without a panel stay closed");
    for (std::size_t i = 0; i < experiencePanelHandlers.size(); ++i) {
        ExperiencePanelHandler* handler = experiencePanelHandlers[i].get();
        if (!handler) continue;
        handler->SetPanelParent(experienceContainer.get());
        handler->SetPanelGO(i < expPanels.size() ? expPanels[i].get() : nullptr);
        handler->SetExperienceGM(this);
        handler->SetupStart();
    }
}

bool ExperienceGM::CheckIfExisting(const std::string& stringName) const {
    return std::find(experienceBox.begin(), experienceBox.end(), stringName) != experienceBox.end();
}

void ExperienceGM::CheckThisBox(std::string checkBox) {
    if (!CheckIfExisting(checkBox)) experienceBox.push_back(std::move(checkBox));
    if (experienceBox.size() >= kBoxesToFinish) {
        if (Node* finish = finishButton.get()) finish->SetActive(true);
    }
}

}  // namespace talvo
