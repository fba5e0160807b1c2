/*
 * Runs the word-sorting board, for a single set or for a holder whose sets follow one another in
 * one visit. CategoryAssetSetup finds the set, AssembleAssets puts it on the board, and accepted
 * words are counted by a routine that waits for their clip. A full count leads either to the end
 * panel or, within a holder, to a reset that goes through selection and assembly again on the same
 * draggable things. `dragWordsToBasketHolderIndex` carries the position in the holder across those
 * rounds, and `setGeneration_` tells them apart.
 */
#include "activities/drag_drop/drag_words_to_basket_gm.h"

#include "activities/drag_drop/basket_board.h"
#include "activities/drag_drop/drag_drop.h"
#include "activities/drag_drop/obj_manager.h"
#include "activities/kit/answer_feedback.h"
#include "activities/kit/content_selection.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/holder_walk.h"
#include "activities/kit/string_format_fixer.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/text.h"
#include "services/question_manager.h"

namespace talvo {

namespace {

// `list[index]`, or null with one error line naming the scene, the list and the place.
template <class T>
const T* EntryAt(const Component& manager, const std::vector<const T*>& list, int index,
                 const std::string& what) {
    // A null entry inside the range is treated like an index outside it: both log the error and
    // return null. For a list of 2, index 2 fails here, and so does index 1 if that slot is empty.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size() && list[index]) return list[index];
    manager.LogError(LoadingManager::ActiveSceneName(manager.world()) + ": " + what + " has no entry at " +
                     std::to_string(index) + " (it has " + std::to_string(list.size()) + ")");
    return nullptr;
}

}  // namespace

// A holder is reported when the authored index is negative or not below its number of sets: index
// 1 needs at least 2 sets. Null holders are passed over here.
void DragWordsToBasketGM::Rules(const DragWordsToBasketGM& gm, RuleReport& report) {
    report.Board("draggableObjects", gm.draggableObjects.size());
    // Every visit starts at the authored set index, in every holder a flow may reach.
    for (std::size_t i = 0; i < gm.eng_2v2.size(); ++i)
        if (const Holder* h = gm.eng_2v2[i];
            h && (gm.dragWordsToBasketHolderIndex < 0 ||
                  static_cast<std::size_t>(gm.dragWordsToBasketHolderIndex) >= h->dragTheWordsHolder.size()))
            report.Warning("/eng_2v2/" + std::to_string(i),
                           "a holder with a set at dragWordsToBasketHolderIndex " +
                               std::to_string(gm.dragWordsToBasketHolderIndex),
                           std::to_string(h->dragTheWordsHolder.size()) + " sets");
}

void DragWordsToBasketGM::CategoryAssetSetup() {
    // Two lists of different kinds (sets, and holders of sets) serve one category, so the
    // choice is made here rather than by a table of one kind.
    selectedAsset = nullptr;
    // `selectedAsset` is already null at this point, so a missing category leaves no set from an
    // earlier round behind.
    ActivityCategory category = ContentSelection::ReadCategory(world());
    if (category == ActivityCategory::Missing) return;
    // Content named by the flow wins over the lists, and a set is tried before a holder. A named
    // set is used directly, without the holder index.
    if (const Set* set = FlowNamedContent::NamedIf<Set>(world())) {
        selectedAsset = set;
        return;
    }
    if (const Holder* holder = FlowNamedContent::NamedIf<Holder>(world())) {
        selectedAssetHolder = holder;
        selectedAsset = EntryAt(*this, holder->dragTheWordsHolder, dragWordsToBasketHolderIndex,
                                "holder \"" + holder->id + "\"");
        return;
    }
    // A named record of some other type is reported, and the choice then falls back to the
    // category's own lists.
    if (const Record* named = FlowNamedContent::Named(world()))
        FlowNamedContent::ReportWrongType(*this, *named);
    if (category == ActivityCategory::English) sortAssetsEnglish();
}

void DragWordsToBasketGM::sortAssetsEnglish() {
    SelectionKey key = ContentSelection::ReadKey(world());
    if (!key.hasCounter)
        LogError(key.sceneName + ": no repeat counter for this scene; its first entry is used");
    // Flow index 64 needs two lookups: the repeat counter picks the holder, then the holder index
    // picks the set within it. Other flow indexes take a set straight from `eng_2`. If a lookup
    // fails, `selectedAsset` stays null.
    if (key.flowIndex == 64) {
        selectedAssetHolder = EntryAt(*this, eng_2v2, key.repeatCounter, "content list eng_2v2");
        if (selectedAssetHolder)
            selectedAsset =
                EntryAt(*this, selectedAssetHolder->dragTheWordsHolder, dragWordsToBasketHolderIndex,
                        "holder \"" + selectedAssetHolder->id + "\"");
        return;
    }
    selectedAsset = EntryAt(*this, eng_2, key.repeatCounter, "content list eng_2");
}

void DragWordsToBasketGM::AssembleAssets() {
    // Raised before the early return below, so counts still waiting from the previous set are
    // dropped even when the new one cannot be opened.
    ++setGeneration_;
    const Set* set = selectedAsset;
    if (!OpenBoard(set)) return;
    if (!set->questionClip.empty()) {
        questionVO = set->questionClip.front();
        // The question is played from here, so each set of a holder that has a clip asks its own
        // question when it comes up.
        if (QuestionManager* q = questionManager.get()) {
            q->SetQuestionClip(questionVO);
            q->PlayQuestion();
        }
    }
    // Null words keep their slot with an empty name, because the loop below pairs thing i with
    // `choices[i]`.
    std::vector<BasketBoard::Entry> entries;
    for (const ScriptableWordAssets* word : set->choices)
        entries.push_back(
            {word != nullptr, word && !word->objectName.empty() ? word->objectName.front() : ""});
    maxCorrectObjects = static_cast<int>(set->answers.size());
    // `maxCorrectObjects` is the number of answers in the set, while `needed_` is what completes
    // it. They differ when the board cannot reach every answer, for example 4 answers of which 3
    // are on the board.
    needed_ = BasketBoard::Fill(*this, draggableObjects, entries, set->answers, set->id, "choices");
    const std::string scene = LoadingManager::ActiveSceneName(world());
    for (std::size_t i = 0; i < draggableObjects.size() && i < entries.size(); ++i) {
        ObjManager* thing = draggableObjects[i].get();
        const ScriptableWordAssets* word = set->choices[i];
        // A word without a name gets neither label nor clip.
        if (!thing || !word || word->objectName.empty()) continue;
        // The label shows the word's line breaks; the key stays the word as authored.
        if (thing->node().ChildCount() > 0)
            if (Text* label = thing->node().Child(0)->GetComponent<Text>())
                label->text = stringFormatFixer(word->objectName.front());
        // A missing clip is logged but does not stop the word from being set up.
        if (word->voiceOver.empty() || !word->voiceOver.front())
            LogError(scene + ": set \"" + set->id + "\": choices entry " + std::to_string(i) + " (\"" +
                     word->id + "\") has no voiceOver");
        // Called with null as well, since the same things serve one set after another and should
        // not keep an earlier word's clip.
        thing->SetObjVO(word->voiceOver.empty() ? nullptr : word->voiceOver.front());
    }
    if (needed_ == 0) CheckIfPlayerFinishedTheWholeHolder();  // nothing to sort: the set is complete
}

void DragWordsToBasketGM::GameEndChecker(const AudioClip* clip) {
    // The generation is passed by value, so the routine keeps the number that was current when the
    // word was accepted.
    StartRoutine(_GameEndChecker(clip, setGeneration_));
}

Routine DragWordsToBasketGM::_GameEndChecker(const AudioClip* clip, int set) {
    co_await Subroutine(AnswerFeedback::Play({.clip = clip,
                                              .beforeClip = kBeforeClip,
                                              .pause = kAfterClip,
                                              .how = AnswerFeedback::Pause::WithClipOnly}));
    // A word accepted in generation 1 whose clip ends after the reset finds `setGeneration_` at 2
    // and leaves without counting. Otherwise the new set would start with a word it never
    // received.
    if (set != setGeneration_) co_return;  // its set is over
    ++currentCorrectObjects;
    if (currentCorrectObjects < needed_) co_return;
    CheckIfPlayerFinishedTheWholeHolder();
}

void DragWordsToBasketGM::CheckIfPlayerFinishedTheWholeHolder() {
    // Without a holder there is no further set, so a full count ends the activity.
    if (!selectedAssetHolder) {
        if (!EndPanel::Shown(world())) ShowEndPanel();
        return;
    }
    // The index handed to Advance is the one CategoryAssetSetup reads during the reset. The board
    // is rebuilt only on NextSet.
    if (HolderWalk::Advance(world(), dragWordsToBasketHolderIndex,
                            selectedAssetHolder->dragTheWordsHolder.size()) == HolderWalk::Step::NextSet)
        ResetDragWordsToBasketActivity();
}

void DragWordsToBasketGM::ResetDragWordsToBasketActivity() {
    // The old set's count and things are cleared before AssembleAssets runs, because that call
    // sets up the next set on the same objects. It can also come straight back here through the
    // completion check when the next set has nothing to sort.
    currentCorrectObjects = 0;
    for (auto& thing : draggableObjects)
        if (thing) thing->ResetObject();
    // The grid puts every word back into its place, then lets go so words can be dragged.
    if (GridLayoutGroup* grid = BoardGrid()) grid->SetEnabled(true);
    StartRoutine(DisableGridLayout());
    CategoryAssetSetup();
    AssembleAssets();
}

Routine DragWordsToBasketGM::DisableGridLayout() {
    // The grid stays on for `kGridSettle` (0.5) to lay the words out. It is looked up again after
    // the wait instead of being held across it.
    co_await Wait(kGridSettle);
    if (GridLayoutGroup* grid = BoardGrid()) grid->SetEnabled(false);
}

GridLayoutGroup* DragWordsToBasketGM::BoardGrid() {
    // An empty board, a null first thing or a thing without a parent all give null, and both
    // callers then skip the grid step.
    if (draggableObjects.empty() || !draggableObjects.front()) return nullptr;
    Node* parent = draggableObjects.front()->node().parent();
    return parent ? parent->GetComponent<GridLayoutGroup>() : nullptr;
}

}  // namespace talvo
