/*
 * Opens and closes one journal panel together with the parent it lies in. The setters must run
 * before SetupStart, which finds the panel's controls by child position and connects the save
 * button to PanelHide. After that, PanelShow and PanelHide only switch nodes on and off and leave
 * the field's text alone.
 */
#include "activities/hands_on/experience_panel_handler.h"

#include "activities/hands_on/experience_gm.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

namespace talvo {

void ExperiencePanelHandler::SetExperienceGM(ExperienceGM* gm) {
    experienceGM = gm;
}

void ExperiencePanelHandler::SetPanelParent(Node* parent) {
    panelParent = parent;
}

void ExperiencePanelHandler::SetPanelGO(Node* panel) {
    panelGO = panel;
}

// Call it once per handler, as each call adds another listener to the save button. A missing panel
// or control is logged and leaves its reference null.
void ExperiencePanelHandler::SetupStart() {
    Node* panel = panelGO.get();
    Node* inputNode = panel ? panel->Child(0) : nullptr;
    Node* saveNode = panel ? panel->Child(1) : nullptr;
    panelInput = inputNode ? inputNode->GetComponent<InputField>() : nullptr;
    panelSaveButton = saveNode ? saveNode->GetComponent<Button>() : nullptr;
    const std::string scene = LoadingManager::ActiveSceneName(world());
    if (!panel)
        LogError(scene + ": journal handler '" + node().name() + "' has no panel");
    else if (!panelInput || !panelSaveButton)
        LogError(scene + ": journal panel '" + panel->name() + "' lacks " +
                 (panelInput ? "a save button as its second child" : "an input field as its first child"));
    if (Button* save = panelSaveButton.get()) {
        // The button may outlive this component, so the listener holds a Ref and tests it at each
        // click instead of capturing this.
        Ref<ExperiencePanelHandler> self = this;
        save->onClick.AddListener([self] {
            if (ExperiencePanelHandler* handler = self.get()) handler->PanelHide();
        });
    }
}

void ExperiencePanelHandler::PanelShow() {
    Node* panel = panelGO.get();
    // The common parent alone would cover the list with nothing to close it.
    if (!panel) {
        LogError(LoadingManager::ActiveSceneName(world()) + ": a journal handler without a panel was opened");
        return;
    }
    if (Node* parent = panelParent.get()) parent->SetActive(true);
    panel->SetActive(true);
}

void ExperiencePanelHandler::PanelHide() {
    if (Node* panel = panelGO.get()) panel->SetActive(false);
    if (Node* parent = panelParent.get()) parent->SetActive(false);
}

}  // namespace talvo
