/*
 * Replays the question's clip on the instructions channel when the button on the same node is
 * clicked, stopping what that channel was playing.
 */
#include "services/question_manager.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "services/audio_manager.h"

namespace talvo {

void QuestionManager::Start() {
    questionButton = node().GetComponent<Button>();
    if (!questionButton) return;
    // The listener holds a Ref and tests it on each click, so a manager that is gone is not
    // called.
    Ref<QuestionManager> self(this);
    questionButton->onClick.AddListener([self] {
        if (self) self->PlayQuestion();
    });
}

void QuestionManager::PlayQuestion() {
    if (!questionClip) return;
    StartRoutine(_PlayQuestion());
}

Routine QuestionManager::_PlayQuestion() {
    const AudioClip* clip = questionClip;
    if (AudioManager::instance)
        AudioManager::instance->PlayInstructionsClip(clip, AudioManager::ClipStart::StopCurrent);
    co_await Wait(clip->length);
}

}  // namespace talvo
