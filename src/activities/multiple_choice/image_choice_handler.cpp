/*
 * Handles one picture button from tap to result. Start hooks the button's click to ChoiceClicked,
 * which compares the two strings set from outside and starts either the right or the wrong
 * routine. Only the right routine ends by calling the manager.
 */
#include "activities/multiple_choice/image_choice_handler.h"

#include "activities/multiple_choice/mcq_3_image_choices_gm.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "services/audio_manager.h"

namespace talvo {

void ImageChoiceHandler::Start() {
    choiceButton = node().GetComponent<Button>();
    // A second Start must not add another listener, or one tap would be judged twice.
    if (choiceButton && !hooked_) {
        hooked_ = true;
        Ref<ImageChoiceHandler> self(this);
        choiceButton->onClick.AddListener([self] {
            if (self) self->ChoiceClicked();
        });
    }
}

void ImageChoiceHandler::SetChoicesGM(MCQ3ImageChoicesGM* gm) {
    mCQ3ImageChoicesGM = gm;
}

void ImageChoiceHandler::ChoiceClicked() {
    // An empty answer is never right, even against a picture without a name.
    if (!correctAnswer.empty() && correctAnswer == choiceName) {
        LogInfo("We are correct");
        choiceSingletonHandle.Start(*this, _PlayAnswer());
    } else {
        choiceWrongSingletonHandle.Start(*this, _WrongAnswer());
    }
}

// A 2 second clip gives 0.25 + 2 + 0.25 = 2.5 seconds before the manager is called; without a clip
// it is 0.5.
Routine ImageChoiceHandler::_PlayAnswer() {
    if (AudioManager::instance) AudioManager::instance->CorrectAnswerPlay();
    co_await Wait(0.25);
    // The picture's clip is not played here; its length only paces the move on.
    if (choiceVO) co_await Wait(choiceVO->length);
    co_await Wait(0.25);
    if (mCQ3ImageChoicesGM) mCQ3ImageChoicesGM->CheckAnswer();
}

Routine ImageChoiceHandler::_WrongAnswer() {
    if (AudioManager::instance) AudioManager::instance->WrongAnswerPlay();
    co_await Wait(0.25);
    if (choiceVO) co_await Wait(choiceVO->length);
    co_await Wait(0.25);
}

}  // namespace talvo
