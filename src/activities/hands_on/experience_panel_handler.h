#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

class Button;
class ExperienceGM;
class InputField;
class Node;

/// One journal panel of the experience journal: shows and hides it over the common parent.
/// The panel's first child carries its input field, its second child the save button, which
/// closes the panel. What was typed stays in the field while the scene lives.
class ExperiencePanelHandler : public Component {
  public:
    Ref<ExperienceGM> experienceGM;
    Ref<Node> panelParent;
    Ref<Node> panelGO;
    Ref<Button> panelSaveButton;
    Ref<InputField> panelInput;

    void SetExperienceGM(ExperienceGM* gm);
    void SetPanelParent(Node* parent);
    void SetPanelGO(Node* panel);

    /// Takes the panel's input field and save button and makes the button close the panel.
    void SetupStart();
    /// Shows the common parent, then the panel.
    void PanelShow();
    /// Hides the panel, then the common parent.
    void PanelHide();

    template <class V>
    void Fields(V& v) {
        v("experienceGM", experienceGM);
        v("panelParent", panelParent);
        v("panelGO", panelGO);
        v("panelSaveButton", panelSaveButton);
        v("panelInput", panelInput);
    }
    template <class M>
    static void Methods(M& m) {
        m("PanelShow", &ExperiencePanelHandler::PanelShow);
        m("PanelHide", &ExperiencePanelHandler::PanelHide);
    }
};

}  // namespace talvo
