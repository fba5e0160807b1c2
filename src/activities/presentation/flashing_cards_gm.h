#pragma once

#include <span>
#include <vector>

#include "activities/kit/content_selection.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"

namespace talvo {

struct AudioClip;
struct ScriptableFlashingCardsItems;
struct ScriptableImageAssets;
class FlashCardsButtonHandler;
class Node;
class QuestionManager;
class Text;
class WelcomeManager;

/// Picture cards that speak their names ("FlashingCards"): each card can be heard once; the
/// end panel comes when every card in play has been heard. No right or wrong.
class FlashingCardsGM : public Component {
  public:
    using Holder = ScriptableFlashingCardsItems;

    std::vector<Ref<FlashCardsButtonHandler>> flashCardsButtonHandlers;
    std::vector<const ScriptableFlashingCardsItems*> scriptableFlashingCardsItems;
    std::vector<const ScriptableImageAssets*> selectedAsset;
    int currentAssetIndex = 0;
    Ref<Text> topicText;
    Ref<Text> questionText;
    const AudioClip* questionVO = nullptr;
    Ref<QuestionManager> questionManager;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;

    /// The content-list table: only science has cards.
    static std::span<const SelectionRow<FlashingCardsGM>> Selection();

    /// One card button per card: every record of the list must have as many cards.
    static void Rules(const FlashingCardsGM& gm, RuleReport& report);

    void Start() override;

    /// One more card heard; the end panel after the last card in play.
    void CheckIfDone();
    /// The cards that were given a picture record (surplus buttons are hidden).
    int CardsInPlay() const { return cardsInPlay_; }

    template <class V>
    void Fields(V& v) {
        v("flashCardsButtonHandlers", flashCardsButtonHandlers);
        v("scriptableFlashingCardsItems", scriptableFlashingCardsItems);
        v("selectedAsset", selectedAsset);
        v("currentAssetIndex", currentAssetIndex);
        v("topicText", topicText);
        v("questionText", questionText);
        v("questionVO", questionVO);
        v("questionManager", questionManager);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
    }

  private:
    void CategoryAssetSetup();
    void AssembleAssets();
    void ShowEndPanel();

    int cardsInPlay_ = 0;
};

}  // namespace talvo
