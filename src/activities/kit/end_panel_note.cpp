#include "activities/kit/end_panel_note.h"

#include "activities/kit/congratulatory_manager.h"
#include "services/audio_manager.h"

namespace talvo {

void EndPanelNote::Update() {
    if (spoken_) return;
    // The panel lets the learner go on once its praise has been spoken.
    if (const CongratulatoryManager* panel = node().GetComponentInParent<CongratulatoryManager>())
        if (panel->nextButton && !panel->nextButton->interactable) return;
    spoken_ = true;
    if (voice && AudioManager::instance)
        AudioManager::instance->PlayVoiceOver(voice, AudioManager::ClipStart::StopCurrent);
}

}  // namespace talvo
