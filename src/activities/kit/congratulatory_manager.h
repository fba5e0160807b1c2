#pragma once

#include <vector>

#include "content/flow.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"
#include "platform/time/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace talvo {

struct AudioClip;

/// The end panel: stars pop up and shake one after another, a line of praise is shown and
/// spoken, then the next button leads on to the next scene of the flow.
class CongratulatoryManager : public Component {
  public:
    std::vector<Ref<Node>> starsHolder;
    std::vector<const ScriptableCongratulations*> congratulationsSpeeches;
    Ref<Text> congratulatoryText;
    Ref<Node> congratulatoryContainer;
    Ref<Button> nextButton;
    const AudioClip* starSFX = nullptr;

    static constexpr float kGrownStar = 350.0f;
    static constexpr float kRestingStar = 208.78f;
    static constexpr float kPraiseFontSize = 195.9f;

    void Awake() override;
    void Start() override;
    /// Runs the end sequence.
    void GameComplete();

    template <class V>
    void Fields(V& v) {
        v("starsHolder", starsHolder);
        v("congratulationsSpeeches", congratulationsSpeeches);
        v("congratulatoryText", congratulatoryText);
        v("congratulatoryContainer", congratulatoryContainer);
        v("nextButton", nextButton);
        v("starSFX", starSFX);
    }
    template <class M>
    static void Methods(M& m) {
        m("GameComplete", &CongratulatoryManager::GameComplete);
    }
    /// Authoring rules: at least one praise record to choose from.
    static void Rules(const CongratulatoryManager& panel, RuleReport& report);

  private:
    Routine _ShowAndShakeStars();
};

}  // namespace talvo
