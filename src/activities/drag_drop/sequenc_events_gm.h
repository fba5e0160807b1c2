#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"
#include "platform/time/routine.h"

namespace talvo {

class Node;
class Text;
class DraggingHandler;
class DraggingPair;
class WelcomeManager;
struct ScriptableSequencingEvents;

/// Putting events in order ("SequencingEvents"): the rows of the sequence and the event texts
/// in random order; each text dropped on its own row stays there, and the end panel follows
/// once every row is filled. The content is the list entry at the scene's repeat counter,
/// whatever the category.
class SequencEventsGM : public Component {
  public:
    static constexpr double kBeforeEnd = 0.25;
    static void Rules(const SequencEventsGM& gm, RuleReport& report);

    Ref<Node> choicesHolder;
    Ref<Node> rowParent;
    std::vector<const ScriptableSequencingEvents*> scriptableSequencings;
    const ScriptableSequencingEvents* selectedAsset = nullptr;
    std::vector<Ref<DraggingPair>> draggingPairs;
    std::vector<Ref<DraggingHandler>> draggingHandlers;
    int correctAnswers = 0;
    Ref<Text> instructionUI;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;

    void Start() override;
    /// A choice was placed on its row.
    void CheckAnswers();

    template <class V>
    void Fields(V& v) {
        v("choicesHolder", choicesHolder);
        v("rowParent", rowParent);
        v("scriptableSequencings", scriptableSequencings);
        v("selectedAsset", selectedAsset);
        v("draggingPairs", draggingPairs);
        v("draggingHandlers", draggingHandlers);
        v("correctAnswers", correctAnswers);
        v("instructionUI", instructionUI);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
    }

  private:
    void AssembleAssets();
    Routine _CheckAnswers();
    void ShowEndPanel();

    // Rows to fill: the steps that both a row and a choice of the pools can show.
    int stepsInPlay_ = 0;
};

}  // namespace talvo
