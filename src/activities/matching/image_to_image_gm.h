#pragma once

#include <span>
#include <vector>

#include "activities/kit/content_selection.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"

namespace talvo {

template <class GM, auto kHolder>
class MatchingWalk;
struct AudioClip;
class Node;
class Text;
class QuestionManager;
class WelcomeManager;
struct ScriptableMatchingImageToImage;
struct MatchingImageToImageHolder;

/// "MatchingImageToImage": pictures on both sides; the right picture's first name is the
/// key. Its sets come from a holder and play one after another in one visit.
class ImageToImageGM : public Component {
  public:
    using Set = ScriptableMatchingImageToImage;
    using Holder = MatchingImageToImageHolder;

    std::vector<Ref<Node>> leftOptions;
    std::vector<Ref<Node>> rightOptions;
    const Set* selectedAsset = nullptr;
    Ref<Text> question;
    const AudioClip* questionVO = nullptr;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;
    Ref<QuestionManager> questionManager;
    int correctAnswers = 0;
    std::vector<const Holder*> math_2;
    const Holder* selectedHolder = nullptr;
    int matchingImageToImageHolderIndex = 0;

    static std::span<const SelectionRow<ImageToImageGM>> Selection();

    /// Every set its content lists reach must give each left item a pair.
    static void Rules(const ImageToImageGM& gm, RuleReport& report);

    void Start() override;

    /// A correct line, with the left picture's voice-over: counts it and speaks it.
    void CorrectMatch(const AudioClip* clip);

    /// The matches that complete the current set: the left items that show a pair.
    int PairsOnBoard() const { return pairsOnBoard_; }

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

    int pairsOnBoard_ = 0;
};

}  // namespace talvo
