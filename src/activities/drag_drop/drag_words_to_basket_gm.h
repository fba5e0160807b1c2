#pragma once

#include <string>
#include <vector>

#include "activities/drag_drop/basket_manager.h"
#include "platform/core/rule_report.h"
#include "platform/time/routine.h"

namespace talvo {

struct AudioClip;
class GridLayoutGroup;
struct ScriptableDragTheWordsToBasketChoices;
struct ScriptableDragTheWordsToBasketChoicesHolder;

/// Sorting words into a basket ("DragTheWordsToBasket"): a set of words per appearance, or at
/// flow index 64 a holder of sets played one after another in one visit; the set is complete
/// when as many words as it has answers are in the basket.
class DragWordsToBasketGM : public BasketManager {
  public:
    using Set = ScriptableDragTheWordsToBasketChoices;
    using Holder = ScriptableDragTheWordsToBasketChoicesHolder;

    static constexpr double kGridSettle = 0.5;
    static void Rules(const DragWordsToBasketGM& gm, RuleReport& report);

    std::vector<const Holder*> eng_2v2;
    std::vector<const Set*> eng_2;
    const Set* selectedAsset = nullptr;
    const Holder* selectedAssetHolder = nullptr;
    int dragWordsToBasketHolderIndex = 0;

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
    // `needed_` here: `BasketBoard::SetEnd`, every answer or all the board can reach.
    void CategoryAssetSetup() override;
    void sortAssetsEnglish();
    void AssembleAssets() override;
    Routine _GameEndChecker(const AudioClip* clip, int set);
    void CheckIfPlayerFinishedTheWholeHolder();
    void ResetDragWordsToBasketActivity();
    Routine DisableGridLayout();
    /// The grid layout of the things' common parent (the first thing's), or null.
    GridLayoutGroup* BoardGrid();

    // Raised with each new set, so that a count still waiting for an earlier set's clip does
    // not count towards the next one.
    int setGeneration_ = 0;
};

}  // namespace talvo
