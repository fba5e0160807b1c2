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
struct ScriptableMatchingWordsToWordsPairHolder;

/// "MatchingWordsToWords": words on both sides, one set of pairs per visit. The left column
/// is shuffled; the right column is filled from its last item backwards.
class MatchWordToWordGM : public Component {
  public:
    using Set = ScriptableMatchingWordsToWordsPairHolder;
    using Holder = Set;  // its content lists hold the sets themselves

    std::vector<const Set*> eng_1;
    std::vector<const Set*> eng_2;
    std::vector<Ref<Node>> leftOptions;
    std::vector<Ref<Node>> rightOptions;
    Ref<Text> question;
    Ref<Text> topic;
    const AudioClip* questionVO = nullptr;
    Ref<QuestionManager> questionManager;
    const Set* selectedAsset = nullptr;
    int correctAnswers = 0;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;

    static std::span<const SelectionRow<MatchWordToWordGM>> Selection();

    /// Every set its content lists reach must give each left item a pair.
    static void Rules(const MatchWordToWordGM& gm, RuleReport& report);

    void Start() override;

    /// A correct line, with the pair's voice-over: counts it and speaks it.
    void CorrectMatch(const AudioClip* clip);

    /// The matches that complete the set: the left items that show a pair.
    int PairsOnBoard() const { return pairsOnBoard_; }

    template <class V>
    void Fields(V& v) {
        v("eng_1", eng_1);
        v("eng_2", eng_2);
        v("leftOptions", leftOptions);
        v("rightOptions", rightOptions);
        v("question", question);
        v("topic", topic);
        v("questionVO", questionVO);
        v("questionManager", questionManager);
        v("correctAnswers", correctAnswers);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
    }

  private:
    template <class GM, auto kHolder>
    friend class MatchingWalk;

    void AssembleAssets();

    int pairsOnBoard_ = 0;
};

}  // namespace talvo
