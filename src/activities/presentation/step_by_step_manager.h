#pragma once

#include <span>
#include <vector>

#include "activities/kit/content_selection.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"

namespace talvo {

struct AudioClip;
struct ScriptableImageAssets;
struct ScriptableStepByStepItems;
struct Sprite;
class Image;
class Node;
class Text;
class WelcomeManager;

/// A sequence of pictures with a caption and a spoken line each ("StepByStep",
/// "StepByStepImageFocus"): two arrows page forward and back, a row of dots shows the place,
/// and the Fin button shows once the learner pages past the last step.
class StepByStepManager : public Component {
  public:
    using Holder = ScriptableStepByStepItems;

    Ref<Node> progressDotsParent;
    Ref<Node> progressDots;                      // the dot to copy, one per step
    std::vector<const Sprite*> progressSprites;  // [0] the current step's dot, [1] the others
    std::vector<Ref<Node>> progressDotsList;
    Ref<Image> assetImage;
    Ref<Text> assetText;
    const AudioClip* assetVO = nullptr;
    const ScriptableStepByStepItems* stepByStepItemsScience_3 = nullptr;
    const ScriptableStepByStepItems* stepByStepItemsScience_5 = nullptr;
    const ScriptableStepByStepItems* stepByStepItemsScience_6 = nullptr;
    const ScriptableStepByStepItems* stepByStepItemsScience_63 = nullptr;
    const ScriptableStepByStepItems* stepByStepItemsEng_1 = nullptr;
    const ScriptableStepByStepItems* stepByStepItemsEng_44 = nullptr;
    const ScriptableStepByStepItems* stepByStepItemsMath_13 = nullptr;
    const ScriptableStepByStepItems* stepByStepItemsMath_14 = nullptr;
    const ScriptableStepByStepItems* stepByStepItemsMath_23 = nullptr;
    const ScriptableStepByStepItems* stepByStepItemsMath_44 = nullptr;
    std::vector<const ScriptableStepByStepItems*> stepByStepItemsEng_43;
    std::vector<const ScriptableStepByStepItems*> stepByStepItemsMath_24;
    std::vector<const ScriptableStepByStepItems*> stepByStepItemsMath_54;
    int currentStepIndex = 0;
    std::vector<const ScriptableImageAssets*> selectedList;
    const ScriptableImageAssets* selectedItems = nullptr;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;

    static constexpr std::size_t kCurrentDot = 0;  // indexes into progressSprites
    static constexpr std::size_t kOtherDot = 1;

    /// The content-list table: category and flow index to sequence.
    static std::span<const SelectionRow<StepByStepManager>> Selection();

    /// The dot to copy and its two pictures.
    static void Rules(const StepByStepManager& gm, RuleReport& report);

    void Start() override;

    /// Bound to the forward arrow: the next step, or the Fin button after the last.
    void NextStep();
    /// Bound to the back arrow: the step before; nothing on the first.
    void PrevStep();

    template <class V>
    void Fields(V& v) {
        v("progressDotsParent", progressDotsParent);
        v("progressDots", progressDots);
        v("progressSprites", progressSprites);
        v("progressDotsList", progressDotsList);
        v("assetImage", assetImage);
        v("assetText", assetText);
        v("assetVO", assetVO);
        v("stepByStepItemsScience_3", stepByStepItemsScience_3);
        v("stepByStepItemsScience_5", stepByStepItemsScience_5);
        v("stepByStepItemsScience_6", stepByStepItemsScience_6);
        v("stepByStepItemsScience_63", stepByStepItemsScience_63);
        v("stepByStepItemsEng_1", stepByStepItemsEng_1);
        v("stepByStepItemsEng_44", stepByStepItemsEng_44);
        v("stepByStepItemsMath_13", stepByStepItemsMath_13);
        v("stepByStepItemsMath_14", stepByStepItemsMath_14);
        v("stepByStepItemsMath_23", stepByStepItemsMath_23);
        v("stepByStepItemsMath_44", stepByStepItemsMath_44);
        v("stepByStepItemsEng_43", stepByStepItemsEng_43);
        v("stepByStepItemsMath_24", stepByStepItemsMath_24);
        v("stepByStepItemsMath_54", stepByStepItemsMath_54);
        v("currentStepIndex", currentStepIndex);
        v("selectedList", selectedList);
        v("selectedItems", selectedItems);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
    }
    template <class M>
    static void Methods(M& m) {
        m("NextStep", &StepByStepManager::NextStep);
        m("PrevStep", &StepByStepManager::PrevStep);
    }

  private:
    void CategoryAssetSetup();
    void SetupAssets();
    void SetupProgressDots();
    void ShowDotSprite(Node& dot, std::size_t sprite) const;
    void PlayStep() const;
    int StepCount() const { return static_cast<int>(selectedList.size()); }

    bool dotsMissingReported_ = false;  // said once, not on every page
};

}  // namespace talvo
