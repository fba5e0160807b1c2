#include "activities/presentation/flash_cards_button_handler.h"

#include "activities/presentation/flashing_cards_gm.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "services/audio_manager.h"

namespace talvo {

void FlashCardsButtonHandler::Start() {
    fcButton = node().GetComponent<Button>();
    if (fcButton) {
        Ref<FlashCardsButtonHandler> self(this);
        fcButton->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
    if (!flashingCardsGM) flashingCardsGM = world().FindFirstObjectOfType<FlashingCardsGM>();
}

void FlashCardsButtonHandler::OnClick() {
    StartRoutine(_PlayClip());
}

Routine FlashCardsButtonHandler::_PlayClip() {
    // Off at once, so a second tap neither speaks the card again nor counts it twice; its
    // plate takes the button's disabled tint so a heard card looks done.
    if (fcButton) {
        fcButton->SetEnabled(false);
        if (Graphic* plate = fcButton->TargetGraphic()) plate->color = fcButton->disabledColor;
    }
    if (const AudioClip* clip = buttonVO) {
        if (AudioManager::instance)
            AudioManager::instance->PlayVoiceOver(clip, AudioManager::ClipStart::StopCurrent);
        co_await Wait(clip->length + kAfterClip);
    }
    if (flashingCardsGM) flashingCardsGM->CheckIfDone();
}

}  // namespace talvo
