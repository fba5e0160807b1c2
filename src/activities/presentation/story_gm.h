#pragma once

#include <span>
#include <vector>

#include "activities/kit/content_selection.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace talvo {

struct AudioClip;
class Image;
class Node;
class Text;
class WelcomeManager;
struct ScriptableStoryItem;

/// One illustrated story read aloud ("Story", "StoryImageFocus"): nothing to answer; the Fin
/// button shows 5 seconds after the scene starts, and again after a reading.
class StoryGM : public Component {
  public:
    /// Each element of a content list is one story; the repeat counter picks it.
    using Holder = ScriptableStoryItem;

    std::vector<const ScriptableStoryItem*> eng_2;
    std::vector<const ScriptableStoryItem*> eng_43;
    std::vector<const ScriptableStoryItem*> eng_44;
    std::vector<const ScriptableStoryItem*> eng_54;
    std::vector<const ScriptableStoryItem*> eng_64;
    std::vector<const ScriptableStoryItem*> sci_6;
    std::vector<const ScriptableStoryItem*> math_24;
    std::vector<const ScriptableStoryItem*> math_54;
    const ScriptableStoryItem* selectedAsset = nullptr;
    Ref<Image> storyImage;
    Ref<Text> storyTitle;
    Ref<Text> storyContent;
    Ref<Text> storyTimeTitle;
    const AudioClip* storyVO = nullptr;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;

    static constexpr double kFinButtonDelay = 5.0;
    static constexpr double kBeforeReading = 1.0;
    static constexpr double kAfterReading = 1.0;

    /// The content-list table: category and flow index to list.
    static std::span<const SelectionRow<StoryGM>> Selection();

    void Start() override;

    /// Reads the story aloud after a short pause, then shows the Fin button.
    void StartGameMode();

    template <class V>
    void Fields(V& v) {
        v("eng_2", eng_2);
        v("eng_43", eng_43);
        v("eng_44", eng_44);
        v("eng_54", eng_54);
        v("eng_64", eng_64);
        v("sci_6", sci_6);
        v("math_24", math_24);
        v("math_54", math_54);
        v("selectedAsset", selectedAsset);
        v("storyImage", storyImage);
        v("storyTitle", storyTitle);
        v("storyContent", storyContent);
        v("storyTimeTitle", storyTimeTitle);
        v("storyVO", storyVO);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
    }
    template <class M>
    static void Methods(M& m) {
        m("StartGameMode", &StoryGM::StartGameMode);
    }

  private:
    void CategoryAssetSetup();
    void AssembleAssets();
    void ShowFinButton();
    Routine _ShowNextButton();
    Routine _StartStory();
};

}  // namespace talvo
