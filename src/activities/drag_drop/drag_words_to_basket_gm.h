#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"
#include "platform/time/routine.h"

namespace talvo {

struct AudioClip;
class Node;
class Text;
class ObjManager;
class QuestionManager;
class WelcomeManager;
struct ScriptableDragTheWordsToBasketChoices;
struct ScriptableDragTheWordsToBasketChoicesHolder;

/// Sorting words into a basket ("DragTheWordsToBasket"): a set of words per appearance, or at
/// flow index 64 a holder of sets played one after another in one visit; the set is complete
/// when as many words as it has answers are in the basket.
class DragWordsToBasketGM : public Component {
  public:
    using Set = ScriptableDragTheWordsToBasketChoices;
    using Holder = ScriptableDragTheWordsToBasketChoicesHolder;

    static constexpr double kGridSettle = 0.5;
    static void Rules(const DragWordsToBasketGM& gm, RuleReport& report);

    std::vector<const Holder*> eng_2v2;
    std::vector<const Set*> eng_2;
    std::vector<Ref<ObjManager>> draggableObjects;
    Ref<Text> instructions;
    Ref<Text> topic;
    const Set* selectedAsset = nullptr;
    const Holder* selectedAssetHolder = nullptr;
    int currentCorrectObjects = 0;
    int maxCorrectObjects = 0;
    const AudioClip* questionVO = nullptr;
    Ref<QuestionManager> questionManager;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;
    int dragWordsToBasketHolderIndex = 0;

    void Start() override;
    /// A word was accepted: after its clip, count it; a full set moves the holder walk on.
    void GameEndChecker(const AudioClip* clip);

    template <class V>
    void Fields(V& v) {
        v("eng_2v2", eng_2v2);
        v("eng_2", eng_2);
        v("draggableObjects", draggableObjects);
        v("instructions", instructions);
        v("topic", topic);
        v("selectedAsset", selectedAsset);
        v("selectedAssetHolder", selectedAssetHolder);
        v("currentCorrectObjects", currentCorrectObjects);
        v("maxCorrectObjects", maxCorrectObjects);
        v("questionVO", questionVO);
        v("questionManager", questionManager);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
        v("dragWordsToBasketHolderIndex", dragWordsToBasketHolderIndex);
    }

  private:
    void CategoryAssetSetup();
    void sortAssetsEnglish();
    void AssembleAssets();
    Routine _GameEndChecker(const AudioClip* clip, int set);
    void CheckIfPlayerFinishedTheWholeHolder();
    void ResetDragWordsToBasketActivity();
    Routine DisableGridLayout();
    void ShowEndPanel();

    // Raised with each new set, so that a count still waiting for an earlier set's clip does
    // not count towards the next one.
    int setGeneration_ = 0;
    // Accepted words that complete the set: every answer, or all the board can hold.
    int needed_ = 0;
};

}  // namespace talvo
