/*
 * Sets up a board where shuffled event texts are dragged onto ordered rows, and ends the visit
 * when the rows that can be filled are filled. Start picks one content record; AssembleAssets
 * deals its texts to the scene's fixed pools of choices and rows, and counts into stepsInPlay_ how
 * many steps have a matching choice. CheckAnswers is the signal that a choice was placed, and its
 * routine compares correctAnswers with that count. The count therefore has to be final before the
 * first drop.
 */
#include "activities/drag_drop/sequenc_events_gm.h"

#include <algorithm>

#include "activities/drag_drop/drag_drop.h"
#include "activities/drag_drop/dragging_handler.h"
#include "activities/drag_drop/dragging_pair.h"
#include "activities/kit/activity_start.h"
#include "activities/kit/content_selection.h"
#include "activities/kit/end_panel.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "services/shuffler.h"

namespace talvo {

// Flags sets larger than the scene's pools, since AssembleAssets leaves out what does not fit. An
// empty list entry is passed over here; Start reports it if the repeat counter lands on it and the
// flow names no record.
void SequencEventsGM::Rules(const SequencEventsGM& gm, RuleReport& report) {
    for (std::size_t i = 0; i < gm.scriptableSequencings.size(); ++i) {
        const ScriptableSequencingEvents* seq = gm.scriptableSequencings[i];
        if (!seq) continue;
        const std::string at = "/scriptableSequencings/" + std::to_string(i);
        if (seq->organizedSteps.size() > gm.draggingPairs.size())
            report.Warning(
                at,
                "at most " + std::to_string(gm.draggingPairs.size()) + " steps, one per row of draggingPairs",
                std::to_string(seq->organizedSteps.size()) + " in \"" + seq->id + "\"");
        if (seq->choicesToOrganize.size() > gm.draggingHandlers.size())
            report.Warning(at,
                           "at most " + std::to_string(gm.draggingHandlers.size()) +
                               " choices, one per choice of draggingHandlers",
                           std::to_string(seq->choicesToOrganize.size()) + " in \"" + seq->id + "\"");
    }
}

void SequencEventsGM::Start() {
    ActivityStart::Begin(world(), finButton, welcomeManager);
    SelectionKey key = ContentSelection::ReadKey(world());
    int r = key.repeatCounter;
    // A record named by the flow wins over the list. When neither gives one, selectedAsset keeps
    // what it held, and AssembleAssets hides the board if that is null.
    if (const auto* named = FlowNamedContent::NamedAs<ScriptableSequencingEvents>(*this))
        selectedAsset = named;
    else if (r >= 0 && static_cast<std::size_t>(r) < scriptableSequencings.size() && scriptableSequencings[r])
        selectedAsset = scriptableSequencings[r];
    else
        LogError(key.sceneName + ": content list scriptableSequencings has no entry at " + std::to_string(r) +
                 " (it has " + std::to_string(scriptableSequencings.size()) + ")");
    AssembleAssets();
}

void SequencEventsGM::AssembleAssets() {
    const ScriptableSequencingEvents* set = selectedAsset;
    if (!set) {
        for (auto& h : draggingHandlers)
            if (h) h->node().SetActive(false);
        for (auto& p : draggingPairs)
            if (p) p->node().SetActive(false);
        return;
    }
    if (instructionUI) instructionUI->text = set->instructions;
    std::vector<std::string> choices = set->choicesToOrganize;
    // The choices alone are shuffled; the steps keep the record's order, which becomes the order
    // of the rows. Both lists are copies, so the shared record stays as authored.
    Shuffler::Shuffle(world(), choices);
    std::vector<std::string> steps = set->organizedSteps;
    VerticalLayoutGroup* group = choicesHolder ? choicesHolder->GetComponent<VerticalLayoutGroup>() : nullptr;
    const std::string scene = LoadingManager::ActiveSceneName(world());
    if (choices.size() > draggingHandlers.size() || steps.size() > draggingPairs.size())
        LogError(scene + ": sequence \"" + set->id + "\" has " + std::to_string(steps.size()) +
                 " steps and " + std::to_string(choices.size()) + " choices for a board of " +
                 std::to_string(draggingPairs.size()) + " rows and " +
                 std::to_string(draggingHandlers.size()) + " choices; the first ones are used");
    for (std::size_t i = 0; i < choices.size() && i < draggingHandlers.size(); ++i) {
        DraggingHandler* h = draggingHandlers[i].get();
        if (!h) continue;
        h->node().SetActive(true);
        h->SetChoiceParent(choicesHolder.get());
        h->SetRowParent(rowParent.get());
        h->SetHandlerName(choices[i]);
        h->SetLayoutGroup(group);
        h->SetSequencEventsGM(this);
        if (h->node().ChildCount() > 0)
            if (Text* label = h->node().Child(0)->GetComponent<Text>()) label->text = choices[i];
    }
    for (std::size_t i = 0; i < steps.size() && i < draggingPairs.size(); ++i) {
        DraggingPair* p = draggingPairs[i].get();
        if (!p) continue;
        p->node().SetActive(true);
        p->SetPairName(steps[i]);
    }
    // A row counts only when a shown choice can fill it: the visit can still be finished when
    // the pools or the choices fall short of the steps.
    std::vector<std::string> shown(choices.begin(),
                                   choices.begin() + std::min(choices.size(), draggingHandlers.size()));
    stepsInPlay_ = 0;
    // Pairs a step with a shown choice of the same text and takes that choice out, so repeated
    // steps need one choice apiece. Steps A, B, B with shown choices B, A, C give 2, because the
    // second B finds nothing left. This has to follow the shuffle: with more choices than
    // handlers, the shuffle decides which are cut off.
    for (std::size_t i = 0; i < steps.size() && i < draggingPairs.size(); ++i) {
        auto it = std::find(shown.begin(), shown.end(), steps[i]);
        if (it == shown.end()) continue;
        shown.erase(it);
        ++stepsInPlay_;
    }
    if (stepsInPlay_ < static_cast<int>(steps.size()))
        LogError(scene + ": sequence \"" + set->id + "\": " + std::to_string(stepsInPlay_) + " of its " +
                 std::to_string(steps.size()) + " steps can be filled; it ends after " +
                 std::to_string(stepsInPlay_));
    // With nothing to fill, no drop could complete the board, so the visit ends at once.
    if (stepsInPlay_ == 0) ShowEndPanel();
}

void SequencEventsGM::CheckAnswers() {
    StartRoutine(_CheckAnswers());
}

Routine SequencEventsGM::_CheckAnswers() {
    // Counted before the wait and compared after it. With 3 steps in play and the last two drops
    // 0.1 apart, the routine of the second drop wakes after 0.25 to a count of 3 and ends the
    // visit; the routine of the third then finds the panel shown.
    ++correctAnswers;
    co_await Wait(kBeforeEnd);
    // The last two drops may both get here: one end panel.
    if (correctAnswers >= stepsInPlay_ && !EndPanel::Shown(world())) {
        LogInfo("done");
        ShowEndPanel();
    }
}

void SequencEventsGM::ShowEndPanel() {
    EndPanel::ShowOnce(world());
}

}  // namespace talvo
