#pragma once

#include <span>
#include <vector>

#include "activities/kit/content_selection.h"
#include "activities/matching/matching_manager.h"

namespace talvo {

template <class GM, auto kHolder>
class MatchingWalk;
struct AudioClip;
struct ScriptableMatchingImageToImage;
struct MatchingImageToImageHolder;

/// "MatchingImageToImage": pictures on both sides; the right picture's first name is the
/// key. Its sets come from a holder and play one after another in one visit.
class ImageToImageGM : public MatchingManager {
  public:
    using Set = ScriptableMatchingImageToImage;
    using Holder = MatchingImageToImageHolder;

    const Set* selectedAsset = nullptr;
    std::vector<const Holder*> math_2;
    const Holder* selectedHolder = nullptr;
    int matchingImageToImageHolderIndex = 0;

    static std::span<const SelectionRow<ImageToImageGM>> Selection();

    void Start() override;

    /// A correct line, with the left picture's voice-over: counts it and speaks it.
    void CorrectMatch(const AudioClip* clip);

    template <class V>
    void Fields(V& v) {
        v("leftOptions", leftOptions);
        v("rightOptions", rightOptions);
        v("question", question);
        v("questionVO", questionVO);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
        v("questionManager", questionManager);
        v("correctAnswers", correctAnswers);
        v("math_2", math_2);
        v("matchingImageToImageHolderIndex", matchingImageToImageHolderIndex);
    }

  private:
    template <class GM, auto kHolder>
    friend class MatchingWalk;

    void AssembleAssets();
};

}  // namespace talvo
