#include "activities/hands_on/experience_gm.h"

#include <algorithm>

#include "activities/hands_on/experience_panel_handler.h"
#include "activities/hands_on/experience_row.h"
#include "activities/hands_on/hands_on.h"
#include "activities/kit/activity_start.h"
#include "activities/kit/flow_named_content.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/core/rule_report.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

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
    const auto* named = FlowNamedContent::NamedAs<ScriptableExperienceHolder>(*this);
    if (const ScriptableExperienceHolder* holder = named ? named : experienceHolder) ShowHolder(*holder);
}

void ExperienceGM::ShowHolder(const ScriptableExperienceHolder& holder) {
    const std::size_t count = holder.experiences.size();
    if (count > experienceRows.size())
        LogError(LoadingManager::ActiveSceneName(world()) + ": \"" + holder.id + "\" has " +
                 std::to_string(count) + " experiences for " + std::to_string(experienceRows.size()) +
                 " rows; the rest are left out");
    for (std::size_t i = 0; i < experienceRows.size(); ++i) {
        ExperienceRow* row = experienceRows[i].get();
        if (!row) continue;
        const ScriptableImageAssets* experience = i < count ? holder.experiences[i] : nullptr;
        if (experience)
            row->Show(*experience, i < holder.prompts.size() ? holder.prompts[i] : "");
        else
            row->Hide();
    }
}

void ExperienceGM::Rules(const ExperienceGM& gm, RuleReport& report) {
    if (gm.experiencePanelHandlers.size() != gm.expPanels.size())
        report.Warning(
            "/expPanels",
            "one panel per journal handler (" + std::to_string(gm.experiencePanelHandlers.size()) + ")",
            std::to_string(gm.expPanels.size()) + " panels");
    for (std::size_t i = 0; i < gm.expPanels.size(); ++i) {
        const Node* panel = gm.expPanels[i].get();
        // An empty slot is passed over without a warning of its own, as there is no node to
        // inspect.
        if (!panel) continue;
        const Node* input = panel->Child(0);
        const Node* save = panel->Child(1);
        if (!input || !input->GetComponent<InputField>() || !save || !save->GetComponent<Button>())
            report.Warning("/expPanels/" + std::to_string(i),
                           "a panel whose first child has an InputField and whose second a Button",
                           "'" + panel->name() + "' without them");
    }
    if (!gm.finishButton) report.Warning("/finishButton", "the finish button", "none");
}

bool ExperienceGM::CheckIfExisting(const std::string& stringName) const {
    return std::find(experienceBox.begin(), experienceBox.end(), stringName) != experienceBox.end();
}

// Ticks of a, b, a, c leave 3 names and no button; d makes 4 and shows it. Names are only added
// here, so a later call does not hide the button again.
void ExperienceGM::CheckThisBox(std::string checkBox) {
    if (!CheckIfExisting(checkBox)) experienceBox.push_back(std::move(checkBox));
    if (experienceBox.size() >= kBoxesToFinish) {
        if (Node* finish = finishButton.get()) finish->SetActive(true);
    }
}

}  // namespace talvo
