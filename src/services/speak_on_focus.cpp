/*
 * Speaks a clip when focus arrives or a press lasts long enough, and can queue a second clip
 * behind it. Update drives all three from stored times, where -1 means nothing is pending, and
 * WakeTime reports the earlier pending time.
 */
#include "services/speak_on_focus.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/focus_system.h"
#include "services/audio_manager.h"

namespace talvo {

void SpeakOnFocus::Speak() {
    if (!AudioManager::instance) return;
    if (clip) AudioManager::instance->PlayVoiceOver(clip, AudioManager::ClipStart::StopCurrent);
    // At time 10 with a 1.2 second clip, the follow-up is due at 11.2; with no clip it is due at
    // once.
    thenAt_ = thenClip ? world().clock().time() + (clip ? clip->length : 0) : -1;
}

double SpeakOnFocus::WakeTime() const {
    double wake = pressedAt_ < 0 ? kNever : pressedAt_ + longPressSeconds;
    return thenAt_ >= 0 && thenAt_ < wake ? thenAt_ : wake;
}

void SpeakOnFocus::Update() {
    FocusSystem& focus = world().System<FocusSystem>();
    bool focused = focus.ringVisible() && focus.focused() == &node();
    if (focused && !wasFocused_) Speak();
    wasFocused_ = focused;
    if (pressedAt_ >= 0 && world().clock().time() - pressedAt_ >= longPressSeconds) {
        // Cleared first, so a finger that keeps resting speaks once per press.
        pressedAt_ = -1;
        Speak();
    }
    if (thenAt_ >= 0 && world().clock().time() >= thenAt_) {
        thenAt_ = -1;
        if (thenClip && AudioManager::instance)
            AudioManager::instance->PlayVoiceOver(thenClip, AudioManager::ClipStart::Layered);
    }
}

void SpeakOnFocus::OnPointerDown(PointerEventData&) {
    pressedAt_ = world().clock().time();
}

void SpeakOnFocus::OnPointerUp(PointerEventData&) {
    pressedAt_ = -1;
}

}  // namespace talvo
