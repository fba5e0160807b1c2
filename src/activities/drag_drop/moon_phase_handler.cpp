#include "activities/drag_drop/moon_phase_handler.h"

#include "activities/drag_drop/drop_probe.h"
#include "activities/drag_drop/moon_end.h"
#include "activities/drag_drop/moon_patterns_gm.h"
#include "activities/kit/answer_feedback.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/input/focusable.h"
#include "platform/ui/grid_layout_group.h"
#include "services/audio_manager.h"

namespace talvo {

void MoonPhaseHandler::SetLayoutEnabled(bool enabled) {
    if (GridLayoutGroup* group = layoutGroup.get()) group->SetEnabled(enabled);
}

void MoonPhaseHandler::OnPointerDown(PointerEventData& data) {
    siblingIndex = node().SiblingIndex();
    SetLayoutEnabled(false);  // the tray holds still while a phase is out
    node().SetWorldPosition(DropProbe::WorldPoint(world(), data.position));
    node().SetAsLastSibling();
}

void MoonPhaseHandler::OnDrag(PointerEventData& data) {
    node().SetWorldPosition(DropProbe::WorldPoint(world(), data.position));
}

void MoonPhaseHandler::OnPointerUp(PointerEventData& data) {
    AudioManager* audio = AudioManager::instance.get();
    if (CheckObject(data)) {
        SetEnabled(false);  // placed for the rest of the visit, by pointer and by keyboard
        if (Focusable* focus = node().GetComponent<Focusable>()) focus->SetEnabled(false);
        if (audio) audio->CorrectAnswerPlay();
        if (MoonPatternsGM* gm = moonPatternsGM.get()) gm->MoonPhaseCorrect();
    } else {
        if (Node* tray = choicesParent.get()) node().SetParent(tray, Placement::KeepLocalPosition);
        node().SetSiblingIndex(siblingIndex);
        if (audio) audio->WrongAnswerPlay();
        AnswerFeedback::Cue(AnswerFeedback::Verdict::Wrong);  // the shaking cross, seen without sound
    }
    // The tray re-flows: a rejected phase finds its old slot, a placed one leaves a gap closed.
    SetLayoutEnabled(true);
}

bool MoonPhaseHandler::CheckObject(const PointerEventData& data) {
    for (Node* hit : DropProbe::Hits(world(), data)) {
        MoonEnd* end = hit->GetComponent<MoonEnd>();
        if (!end || end->MoonPhaseName() != moonPhaseName) continue;
        if (Node* parent = choicesEndParent.get()) node().SetParent(parent, Placement::KeepLocalPosition);
        node().SetWorldPosition(hit->WorldPosition());
        // The place is filled: a second phase of the same name goes to its own place.
        world().Destroy(end);
        return true;
    }
    return false;
}

}  // namespace talvo
