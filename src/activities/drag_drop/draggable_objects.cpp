#include "activities/drag_drop/draggable_objects.h"

#include "activities/drag_drop/drop_probe.h"
#include "activities/drag_drop/obj_manager.h"
#include "activities/kit/answer_feedback.h"
#include "platform/core/node.h"
#include "services/audio_manager.h"

namespace talvo {

void DraggableObjects::OnPointerDown(PointerEventData&) {
    startPosition = node().WorldPosition();
    node().SetAsLastSibling();  // drawn above the other things while it moves
}

void DraggableObjects::OnDrag(PointerEventData& data) {
    // The thing's centre sits under the pointer; where it was grabbed is not kept.
    node().SetWorldPosition(DropProbe::WorldPoint(world(), data.position));
}

void DraggableObjects::OnPointerUp(PointerEventData& data) {
    AudioManager* audio = AudioManager::instance.get();
    if (CheckObject(data)) {
        if (audio) audio->CorrectAnswerPlay();
        node().SetActive(false);
        return;
    }
    ResetDraggable();
    if (audio) audio->WrongAnswerPlay();
    // Seen without sound too: the shaking cross, as a wrong answer gets.
    AnswerFeedback::Cue(AnswerFeedback::Verdict::Wrong);
}

void DraggableObjects::ResetDraggable() {
    node().SetWorldPosition(startPosition);
}

bool DraggableObjects::CheckObject(const PointerEventData& data) {
    bool accepted = false;
    for (Node* hit : DropProbe::Hits(world(), data)) {
        if (hit->name() == "Basket") {
            ObjManager* obj = node().GetComponent<ObjManager>();
            accepted = obj && obj->CheckAnswer();
        } else {
            // The move back leaves `accepted` alone, so another hit area beside the basket does
            // not undo its verdict.
            ResetDraggable();
        }
    }
    return accepted;
}

}  // namespace talvo
