#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"

namespace talvo {

class Node;
class GridLayoutGroup;
struct ScriptableImageAssets;
struct ScriptableMoonPhases;

/// The moon cycle to complete ("PatternsOfTheMoon"): two or three random places show their
/// phase as clues, the other phases wait in a tray in random order and are dragged onto their
/// places; the end panel follows the last one. One authored record, no content choice.
class MoonPatternsGM : public Component {
  public:
    static constexpr const char* kChoiceTemplate = "Prefabs/MoonPhaseChoice";
    static constexpr int kPhases = 8;
    static void Rules(const MoonPatternsGM& gm, RuleReport& report);

    const ScriptableMoonPhases* moonPhases = nullptr;
    Ref<Node> moonChoicesParent;
    Ref<GridLayoutGroup> moonChoicesLayout;
    Ref<Node> moonEndLocation;
    std::vector<Ref<Node>> moonLocations;
    std::vector<const ScriptableImageAssets*> organizedPhases;
    Ref<Node> finButton;
    int cluesIndex = 0;
    int correctAnswers = 0;
    int maxCorrect = 0;

    void Start() override;
    /// A phase was placed on its place.
    void MoonPhaseCorrect();

    template <class V>
    void Fields(V& v) {
        v("moonPhases", moonPhases);
        v("moonChoicesParent", moonChoicesParent);
        v("moonChoicesLayout", moonChoicesLayout);
        v("moonEndLocation", moonEndLocation);
        v("moonLocations", moonLocations);
        v("organizedPhases", organizedPhases);
        v("finButton", finButton);
        v("cluesIndex", cluesIndex);
        v("correctAnswers", correctAnswers);
        v("maxCorrect", maxCorrect);
    }

  private:
    void ShowEndPanel();
};

}  // namespace talvo
