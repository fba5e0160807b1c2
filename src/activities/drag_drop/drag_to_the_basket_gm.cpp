/*
 * Runs the picture-sorting board from choosing its content to ending the activity.
 * CategoryAssetSetup picks a set, and AssembleAssets reads it to fill the board, hand out pictures
 * and clips, and fix `needed_`. From then on each accepted thing comes in through GameEndChecker,
 * whose routine counts it and compares the count with `needed_`. The selection must therefore come
 * before the assembly, and the assembly before any counting.
 */
#include "activities/drag_drop/drag_to_the_basket_gm.h"

#include <array>

#include "activities/drag_drop/basket_board.h"
#include "activities/drag_drop/drag_drop.h"
#include "activities/drag_drop/obj_manager.h"
#include "activities/kit/answer_feedback.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/welcome_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "services/question_manager.h"

namespace talvo {

std::span<const SelectionRow<DragToTheBasketGM>> DragToTheBasketGM::SelectionTable() {
    using M = DragToTheBasketGM;
    // Static because the returned span only views the rows and must not outlive them. The single
    // row covers Science at any flow index and takes its entry of `sci_6` by the repeat counter.
    static const std::array<SelectionRow<M>, 1> table{{
        {ActivityCategory::Science, kAnyFlowIndex, "sci_6", &M::sci_6, HolderAt::RepeatCounter,
         InstructionHandOver::No},
    }};
    return table;
}

void DragToTheBasketGM::Rules(const DragToTheBasketGM& gm, RuleReport& report) {
    report.Board("draggableObjects", gm.draggableObjects.size());
}

void DragToTheBasketGM::CategoryAssetSetup() {
    selectedAsset = ContentSelection::Choose(*this, SelectionTable()).holder;
}

void DragToTheBasketGM::AssembleAssets() {
    // When OpenBoard returns false the setup stops here, before `set` is dereferenced.
    const Holder* set = selectedAsset;
    if (!OpenBoard(set)) return;
    // A set without a question clip leaves `questionVO` and both managers as they were.
    if (set->questionClip) {
        questionVO = set->questionClip;
        if (QuestionManager* q = questionManager.get()) q->SetQuestionClip(questionVO);
        if (WelcomeManager* w = welcomeManager.get()) w->SetQuestionVO(questionVO);
    }
    // A null asset still gets an entry, with an empty name, so that entry i and asset i stay the
    // same thing in the loop below.
    std::vector<BasketBoard::Entry> entries;
    for (const ScriptableImageAssets* asset : set->scriptableImageAssets)
        entries.push_back(
            {asset != nullptr, asset && !asset->objectName.empty() ? asset->objectName.front() : ""});
    maxCorrectObjects = static_cast<int>(set->answers.size());
    const int end =
        BasketBoard::Fill(*this, draggableObjects, entries, set->answers, set->id, "scriptableImageAssets");
    // With 5 answers, all within reach, `end` is 5 and `needed_` becomes 4. If the board can reach
    // only 3 of them, `needed_` is 3.
    needed_ = end < maxCorrectObjects ? end : maxCorrectObjects - 1;
    for (std::size_t i = 0; i < draggableObjects.size() && i < entries.size(); ++i) {
        ObjManager* thing = draggableObjects[i].get();
        const ScriptableImageAssets* asset = set->scriptableImageAssets[i];
        if (!thing || !asset) continue;
        if (Image* image = thing->node().GetComponent<Image>()) image->sprite = asset->imageAsset;
        if (!asset->voiceOver.empty()) thing->SetObjVO(asset->voiceOver.front());
    }
    // A set none of whose answers is on the board is complete as it stands.
    if (end == 0) EndPanel::ShowOnce(world());
}

void DragToTheBasketGM::GameEndChecker(const AudioClip* clip) {
    StartRoutine(_GameEndChecker(clip));
}

Routine DragToTheBasketGM::_GameEndChecker(const AudioClip* clip) {
    co_await Subroutine(AnswerFeedback::Play({.clip = clip,
                                              .beforeClip = kBeforeClip,
                                              .pause = kAfterClip,
                                              .how = AnswerFeedback::Pause::WithClipOnly}));
    // Counted after the feedback has finished, so the end panel does not cut into the clip. Things
    // accepted once the panel is up still count but do not open it again.
    ++currentCorrectObjects;
    if (currentCorrectObjects >= needed_ && !EndPanel::Shown(world())) ShowEndPanel();
}

}  // namespace talvo
