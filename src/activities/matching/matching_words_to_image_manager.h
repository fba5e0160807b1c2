#pragma once

#include <span>
#include <vector>

#include "activities/kit/content_selection.h"
#include "activities/matching/matching_manager.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace talvo {

template <class GM, auto kHolder>
class MatchingWalk;
struct AudioClip;
class Text;
struct ScriptableMatchingImageToWords;
struct MatchingImageToWordsHolder;

/// "MatchingWordsToImage": pictures on the left, words on the right, a line from each picture
/// to its word. A set comes from a list of sets, or from a holder whose sets play one after
/// another in one visit.
class MatchingWordsToImageManager : public MatchingManager {
  public:
    using Set = ScriptableMatchingImageToWords;
    using Holder = MatchingImageToWordsHolder;

    Ref<Text> topic;
    std::vector<const Set*> science_3;
    std::vector<const Set*> eng_1;
    std::vector<const Holder*> eng_1v2;
    std::vector<const Holder*> science_5v2;
    const Set* selectedAsset = nullptr;
    const Holder* selectedAssetHolder = nullptr;
    int matchingWordsToImageHolderIndex = 0;

    /// Holders play at the flow indexes their rows name; every other flow of the category
    /// plays a set of a list without holders.
    static std::span<const SelectionRow<MatchingWordsToImageManager>> HolderSelection();
    static std::span<const SelectionRow<MatchingWordsToImageManager, Set>> SetSelection();
    /// Both tables as one listing, in the order they are tried (for `talvo schema`).
    static std::vector<NamedTable> Tables();

    void Start() override;

    /// A correct line, with the left item's voice-over: counts it and speaks it.
    void CorrectMatch(const AudioClip* clip);

    template <class V>
    void Fields(V& v) {
        v("leftOptions", leftOptions);
        v("rightOptions", rightOptions);
        v("question", question);
        v("topic", topic);
        v("questionVO", questionVO);
        v("science_3", science_3);
        v("eng_1", eng_1);
        v("eng_1v2", eng_1v2);
        v("science_5v2", science_5v2);
        v("correctAnswers", correctAnswers);
        v("matchingWordsToImageHolderIndex", matchingWordsToImageHolderIndex);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
        v("questionManager", questionManager);
    }

  private:
    template <class GM, auto kHolder>
    friend class MatchingWalk;

    void AssembleAssets();
};

}  // namespace talvo
