#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

class ExperiencePanelHandler;
class ExperienceRow;
class Node;
class RuleReport;
struct ScriptableExperienceHolder;

/// The experience journal ("MyUnforgettableExperience"): a list of experiences with check
/// boxes, a journal panel to write about each, and a finish button once four different
/// boxes have been ticked. Nothing the learner writes outlives the scene. A holder of
/// experiences (`experienceHolder`, or the one the flow names for the scene) is written into
/// the rows (`experienceRows`), and the rows it does not fill are hidden.
class ExperienceGM : public Component {
  public:
    static constexpr std::size_t kBoxesToFinish = 4;

    Ref<Node> experienceContainer;
    std::vector<Ref<ExperiencePanelHandler>> experiencePanelHandlers;
    std::vector<Ref<Node>> expPanels;
    Ref<Node> finButton;
    std::vector<std::string> experienceBox;
    Ref<Node> finishButton;
    const ScriptableExperienceHolder* experienceHolder = nullptr;
    std::vector<Ref<ExperienceRow>> experienceRows;

    void Start() override;

    /// A box ticked, by its name: each name counts once; four different ones show the finish button.
    void CheckThisBox(std::string checkBox);
    /// Authoring: a panel for each handler, each with its input field and save button, and
    /// the finish button.
    static void Rules(const ExperienceGM& gm, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        v("experienceContainer", experienceContainer);
        v("experiencePanelHandlers", experiencePanelHandlers);
        v("expPanels", expPanels);
        v("finButton", finButton);
        v("experienceBox", experienceBox);
        v("finishButton", finishButton);
        v("experienceHolder", experienceHolder);
        v("experienceRows", experienceRows);
    }
    template <class M>
    static void Methods(M& m) {
        m("CheckThisBox", &ExperienceGM::CheckThisBox);
    }

  private:
    void ShowHolder(const ScriptableExperienceHolder& holder);
    bool CheckIfExisting(const std::string& stringName) const;
};

}  // namespace talvo
