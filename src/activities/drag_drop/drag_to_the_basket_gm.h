#pragma once

#include <span>
#include <string>
#include <vector>

#include "activities/drag_drop/basket_manager.h"
#include "activities/kit/content_selection.h"
#include "platform/core/rule_report.h"
#include "platform/time/routine.h"

namespace talvo {

struct AudioClip;
struct ScriptableDragToTheBasketChoices;

/// Sorting pictures into a basket ("DragToTheBasket"): one set of things per appearance of the
/// scene, shuffled onto the board; each thing that belongs and is dropped into the basket
/// counts, and the end panel comes one accepted thing before the number of answers.
class DragToTheBasketGM : public BasketManager {
  public:
    using Holder = ScriptableDragToTheBasketChoices;

    std::vector<const Holder*> sci_6;
    const Holder* selectedAsset = nullptr;

    static std::span<const SelectionRow<DragToTheBasketGM>> SelectionTable();
    static void Rules(const DragToTheBasketGM& gm, RuleReport& report);

    /// A thing was accepted: after its clip, count it and end the activity when enough are in.
    void GameEndChecker(const AudioClip* clip);

    template <class V>
    void Fields(V& v) {
        v("sci_6", sci_6);
        v("draggableObjects", draggableObjects);
        v("instructions", instructions);
        v("topic", topic);
        v("selectedAsset", selectedAsset);
        v("currentCorrectObjects", currentCorrectObjects);
        v("maxCorrectObjects", maxCorrectObjects);
        v("questionVO", questionVO);
        v("questionManager", questionManager);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
    }

  private:
    // `needed_` here: one less than the answers; when the board cannot reach every answer,
    // all that it can (`BasketBoard::SetEnd`).
    void CategoryAssetSetup() override;
    void AssembleAssets() override;
    Routine _GameEndChecker(const AudioClip* clip);
};

}  // namespace talvo
