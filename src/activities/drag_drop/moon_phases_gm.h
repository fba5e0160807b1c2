#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"

namespace talvo {

class Node;
class Text;
struct MoonInfoScriptable;
struct ScriptableMoonPhases;

/// The eight phases of the moon to explore ("Moon Phases"): tapping a phase enlarges it, speaks
/// its name and shows its description (phases 1 to 4 on the right, 5 to 8 on the left); once
/// every phase has been tapped the next button is shown. One authored record, no content choice.
class MoonPhasesGM : public Component {
  public:
    static constexpr int kPhases = 8;
    static void Rules(const MoonPhasesGM& gm, RuleReport& report);

    std::vector<Ref<Node>> moonPhases;
    const ScriptableMoonPhases* scriptableMoonPhase = nullptr;
    std::vector<const MoonInfoScriptable*> moonScriptables;
    Ref<Text> topicText;
    Ref<Text> questionText;
    /// One per phase, set when it is tapped (run-time state, not authored).
    std::vector<bool> moonPhasesClicked = std::vector<bool>(kPhases, false);
    Ref<Text> descriptionRight;
    Ref<Text> descriptionLeft;
    Ref<Node> nextButton;

    void Start() override;
    /// A tap on phase `index`, counted from 1.
    void MoonPhaseClick(int index);

    template <class V>
    void Fields(V& v) {
        v("moonPhases", moonPhases);
        v("scriptableMoonPhase", scriptableMoonPhase);
        v("moonScriptables", moonScriptables);
        v("topicText", topicText);
        v("questionText", questionText);
        v("descriptionRight", descriptionRight);
        v("descriptionLeft", descriptionLeft);
        v("nextButton", nextButton);
    }
    template <class M>
    static void Methods(M& m) {
        m("MoonPhaseClick", &MoonPhasesGM::MoonPhaseClick);
    }
};

}  // namespace talvo
