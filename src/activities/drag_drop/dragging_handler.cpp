#include "activities/drag_drop/dragging_handler.h"

#include "activities/drag_drop/dragging_pair.h"
#include "activities/drag_drop/drop_probe.h"
#include "activities/drag_drop/sequenc_events_gm.h"
#include "activities/kit/answer_feedback.h"
#include "platform/core/node.h"
#include "platform/input/focusable.h"
#include "platform/ui/vertical_layout_group.h"
#include "services/audio_manager.h"

namespace talvo {

void DraggingHandler::SetChoiceParent(Node* parent) {
    choicesParent = parent;
}

void DraggingHandler::SetRowParent(Node* parent) {
    rowParent = parent;
}

void DraggingHandler::SetLayoutGroup(VerticalLayoutGroup* group) {
    layoutGroup = group;
}

void DraggingHandler::SetSequencEventsGM(SequencEventsGM* manager) {
    sequencEventsGM = manager;
}

void DraggingHandler::OnPointerDown(PointerEventData& data) {
    // From the first pick-up on, the layout no longer moves the choices.
    if (VerticalLayoutGroup* group = layoutGroup.get()) group->SetEnabled(false);
    if (Node* parent = choicesParent.get()) node().SetParent(parent, Placement::KeepLocalPosition);
    HideEmptyReturnRow();
    node().SetWorldPosition(DropProbe::WorldPoint(world(), data.position));
    node().SetAsLastSibling();
}

void DraggingHandler::OnDrag(PointerEventData& data) {
    node().SetWorldPosition(DropProbe::WorldPoint(world(), data.position));
}

void DraggingHandler::OnPointerUp(PointerEventData& data) {
    AudioManager* audio = AudioManager::instance.get();
    if (CheckObject(data)) {
        SetEnabled(false);  // placed for the rest of the visit, by pointer and by keyboard
        if (Focusable* focus = node().GetComponent<Focusable>()) focus->SetEnabled(false);
        node().SetWorldPosition(endPosition);
        if (audio) audio->CorrectAnswerPlay();
        if (SequencEventsGM* gm = sequencEventsGM.get()) gm->CheckAnswers();
        return;
    }
    if (Node* parent = rowParent.get()) {
        parent->SetActive(true);  // the "try again" tray shows while it holds a choice
        node().SetParent(parent, Placement::KeepLocalPosition);
    }
    if (audio) audio->WrongAnswerPlay();
    // Seen without sound too: the shaking cross, as a wrong answer gets.
    AnswerFeedback::Cue(AnswerFeedback::Verdict::Wrong);
}

void DraggingHandler::HideEmptyReturnRow() {
    Node* row = rowParent.get();
    if (!row || !row->activeSelf()) return;
    for (std::size_t i = 0; i < row->ChildCount(); ++i)
        if (row->Child(i)->GetComponent<DraggingHandler>()) return;
    row->SetActive(false);
}

bool DraggingHandler::CheckObject(const PointerEventData& data) {
    bool accepted = false;
    for (Node* hit : DropProbe::Hits(world(), data)) {
        DraggingPair* row = hit->GetComponent<DraggingPair>();
        if (!row) {
            // Not a miss yet: the row may come later in the list of hits.
            LogInfo("No Dragging Pair Component");
            continue;
        }
        // A filled row takes no second choice, even one with the same text.
        if (accepted || row->isCorrect || row->PairName() != handlerName) continue;
        endPosition = row->node().WorldPosition();
        row->SetIsPairCorrect(true);
        accepted = true;
    }
    return accepted;
}

}  // namespace talvo
