#include "services/speak_on_focus.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/focus_system.h"
#include "services/audio_manager.h"

namespace talvo {

void SpeakOnFocus::Speak() {
    if (clip && AudioManager::instance)
        AudioManager::instance->PlayVoiceOver(clip, AudioManager::ClipStart::StopCurrent);
}

void SpeakOnFocus::Update() {
    FocusSystem& focus = world().System<FocusSystem>();
    bool focused = focus.ringVisible() && focus.focused() == &node();
    if (focused && !wasFocused_) Speak();
    wasFocused_ = focused;
    if (pressedAt_ >= 0 && world().clock().time() - pressedAt_ >= longPressSeconds) {
        pressedAt_ = -1;
        Speak();
    }
}

void SpeakOnFocus::OnPointerDown(PointerEventData&) {
    pressedAt_ = world().clock().time();
}

void SpeakOnFocus::OnPointerUp(PointerEventData&) {
    pressedAt_ = -1;
}

}  // namespace talvo
