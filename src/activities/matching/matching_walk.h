#pragma once

// The walk through a visit that the three matching managers share. Include it only in those
// managers' sources: it pulls in the kit and the content records.

#include <span>
#include <type_traits>
#include <vector>

#include "activities/kit/activity_start.h"
#include "activities/kit/answer_feedback.h"
#include "activities/kit/content_selection.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/holder_walk.h"
#include "activities/kit/welcome_hand_over.h"
#include "activities/kit/welcome_manager.h"
#include "activities/matching/matching.h"
#include "activities/matching/matching_board.h"
#include "platform/audio/audio_clip.h"
#include "platform/time/routine.h"
#include "services/question_manager.h"

namespace talvo {

/// Where a manager whose content lists hold holders keeps its walk through one holder: the
/// field that keeps the chosen holder, the holder's sets and the set index.
template <class GM>
struct MatchingHolderFields {
    using Holder = typename GM::Holder;
    using Set = typename GM::Set;

    const Holder* GM::*holder;
    std::vector<const Set*> Holder::*sets;
    int GM::*index;
};

/// A manager whose content lists hold the sets themselves: one set per visit.
struct NoMatchingHolder {};

/// The start sequence, the content choice, the counting of correct matches, the set
/// completing and the holder step. `GM` is a `MatchingManager` with a `selectedAsset` and a
/// private `AssembleAssets()` for its own columns, and befriends this class. `kHolder` is its
/// `MatchingHolderFields`; without one its `Selection()` lists sets, with one holders. A
/// manager that has both lists the holders in `HolderSelection()` and the sets in
/// `SetSelection()`: a flow its holder table does not name plays one of those sets.
template <class GM, auto kHolder = NoMatchingHolder{}>
class MatchingWalk {
  public:
    static constexpr bool kWalksHolder =
        !std::is_same_v<std::remove_cv_t<decltype(kHolder)>, NoMatchingHolder>;

    /// The start sequence: the Fin button and the welcome panel, the set, the columns.
    static void Start(GM& gm) {
        ActivityStart::Begin(gm.world(), gm.finButton, gm.welcomeManager);
        CategoryAssetSetup(gm);
        gm.AssembleAssets();
    }

    /// A correct line: counts it and speaks its clip in a routine of its own (several may run).
    static void CorrectMatch(GM& gm, const AudioClip* clip) {
        ++gm.correctAnswers;
        gm.StartRoutine(_CorrectMatch(gm, clip));
    }

    /// The set's first question clip goes to the replay button and the welcome panel; without
    /// one the manager keeps the clip it had.
    static void TakeQuestionClip(GM& gm, const std::vector<const AudioClip*>& clips) {
        if (const AudioClip* clip =
                WelcomeHandOver::TakeQuestionClip(clips, gm.questionManager.get(), gm.welcomeManager.get()))
            gm.questionVO = clip;
    }

  private:
    static auto HolderTable() {
        if constexpr (requires { GM::HolderSelection(); })
            return GM::HolderSelection();
        else
            return GM::Selection();
    }

    static void CategoryAssetSetup(GM& gm) {
        if constexpr (!kWalksHolder) {
            gm.selectedAsset = ContentSelection::Choose(gm, GM::Selection()).holder;
        } else {
            gm.selectedAsset = nullptr;
            gm.*kHolder.holder = nullptr;
            if constexpr (requires { GM::SetSelection(); }) {
                ActivityCategory category = ContentSelection::ReadCategory(gm.world());
                if (category == ActivityCategory::Missing) return;
                using SetType = std::remove_cvref_t<decltype(*gm.selectedAsset)>;
                if (FlowNamedContent::NamedIf<SetType>(gm.world())) {
                    gm.selectedAsset = ContentSelection::Choose(gm, GM::SetSelection()).holder;
                    return;
                }
                if (!ContentSelection::RowFor(HolderTable(), category,
                                              ContentSelection::ReadKey(gm.world()).flowIndex)) {
                    gm.selectedAsset = ContentSelection::Choose(gm, GM::SetSelection()).holder;
                    return;
                }
            }
            const auto* holder = ContentSelection::Choose(gm, HolderTable()).holder;
            gm.*kHolder.holder = holder;
            if (!holder) return;
            const auto& sets = holder->*kHolder.sets;
            int at = gm.*kHolder.index;
            if (at >= 0 && static_cast<std::size_t>(at) < sets.size() && sets[static_cast<std::size_t>(at)])
                gm.selectedAsset = sets[static_cast<std::size_t>(at)];
            else
                MatchingBoard::ReportMissingSet(gm, holder->id, at, sets.size());
        }
    }

    static Routine _CorrectMatch(GM& gm, const AudioClip* clip) {
        // The line handler played the effect on the spot.
        co_await Subroutine(AnswerFeedback::Play({.clip = clip, .how = AnswerFeedback::Pause::WithClipOnly}));
        if (gm.correctAnswers < gm.PairsOnBoard()) co_return;
        // With a holder the first routine through here closes the set and a later one finds
        // the count at 0. Without one the count stays: two last matches both come this far,
        // and the end guard keeps the second panel away.
        if constexpr (kWalksHolder) gm.correctAnswers = 0;
        MatchingBoard::HideLines(gm.leftOptions);
        co_await Wait(1.25);
        if constexpr (kWalksHolder) {
            if (gm.*kHolder.holder) {
                CheckIfPlayerFinishedTheWholeHolder(gm);
                co_return;
            }
        }
        if (!EndPanel::Shown(gm.world())) ShowEndPanel(gm);
    }

    static void CheckIfPlayerFinishedTheWholeHolder(GM& gm) {
        const auto* holder = gm.*kHolder.holder;
        std::size_t sets = holder ? (holder->*kHolder.sets).size() : 0;
        if (HolderWalk::Advance(gm.world(), gm.*kHolder.index, sets) == HolderWalk::Step::NextSet)
            ResetWordsToImageActivity(gm);
    }

    static void ResetWordsToImageActivity(GM& gm) {
        MatchingBoard::ResetConnectors(gm.leftOptions);
        CategoryAssetSetup(gm);
        if (!gm.selectedAsset && gm.*kHolder.holder) {
            // An empty place in the holder: go on with the next set rather than stall.
            CheckIfPlayerFinishedTheWholeHolder(gm);
            return;
        }
        gm.AssembleAssets();
    }

    static void ShowEndPanel(GM& gm) { EndPanel::Show(gm.world()); }
};

}  // namespace talvo
