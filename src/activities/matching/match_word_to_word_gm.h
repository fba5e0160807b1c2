#pragma once

#include <span>
#include <vector>

#include "activities/kit/content_selection.h"
#include "activities/matching/matching_manager.h"
#include "platform/core/ref.h"

namespace talvo {

template <class GM, auto kHolder>
class MatchingWalk;
struct AudioClip;
class Text;
struct ScriptableMatchingWordsToWordsPairHolder;

/// "MatchingWordsToWords": words on both sides, one set of pairs per visit. The left column
/// is shuffled; the right column is filled from its last item backwards.
class MatchWordToWordGM : public MatchingManager {
  public:
    using Set = ScriptableMatchingWordsToWordsPairHolder;
    using Holder = Set;  // its content lists hold the sets themselves

    std::vector<const Set*> eng_1;
    std::vector<const Set*> eng_2;
    Ref<Text> topic;
    const Set* selectedAsset = nullptr;

    static std::span<const SelectionRow<MatchWordToWordGM>> Selection();

    void Start() override;

    /// A correct line, with the pair's voice-over: counts it and speaks it.
    void CorrectMatch(const AudioClip* clip);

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
};

}  // namespace talvo
