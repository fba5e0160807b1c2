/*
 * Static steps for one round of a multiple-choice question: handing over its clip and picture,
 * judging the pressed value, showing a cue and playing sounds. Nothing is stored here; the one
 * counter that changes between calls is the caller's own playInstructionOnce, passed by reference.
 * Judge shows the cue but plays no sound, so a caller passes its result on to PlayEffect.
 */
#include "activities/multiple_choice/answer_feedback.h"

#include "activities/multiple_choice/answer_normaliser.h"
#include "content/multiple_choice.h"
#include "platform/ui/image.h"
#include "services/audio_manager.h"
#include "services/question_manager.h"
#include "services/visual_cue_manager.h"
#include "services/welcome_manager.h"

namespace talvo {

bool AnswerFeedback::Judge(const Component& manager, const std::string& buttonValue,
                           const std::string& answer, bool logNormalised) {
    if (!buttonValue.empty())
        manager.LogInfo("the value " +
                        (logNormalised ? AnswerNormaliser::Normalise(buttonValue) : buttonValue));
    // Matches gets the raw value whatever logNormalised says; that flag changes the log line
    // alone. An empty value is not logged but is still judged.
    bool right = AnswerNormaliser::Matches(buttonValue, answer);
    if (VisualCueManager::instance) {
        if (right)
            VisualCueManager::instance->CueCorrectCue();
        else
            VisualCueManager::instance->CueIncorrectCue();
    }
    return right;
}

void AnswerFeedback::PlayEffect(bool right) {
    if (!AudioManager::instance) return;
    if (right)
        AudioManager::instance->CorrectAnswerPlay();
    else
        AudioManager::instance->WrongAnswerPlay();
}

void AnswerFeedback::Speak(const AudioClip* clip) {
    if (clip && AudioManager::instance) AudioManager::instance->PlayVoiceOver(clip, true);
}

const AudioClip* AnswerFeedback::TakeQuestionClip(const std::vector<const AudioClip*>& clips,
                                                  QuestionManager* questionManager,
                                                  WelcomeManager* welcomeManager) {
    if (clips.empty()) return nullptr;
    const AudioClip* clip = clips[0];
    if (questionManager) questionManager->SetQuestionClip(clip);
    if (welcomeManager) welcomeManager->SetQuestionVO(clip);
    return clip;
}

void AnswerFeedback::HandInstruction(const AudioClip* instruction, WelcomeManager* welcomeManager,
                                     int& playInstructionOnce) {
    // The count drops only when the clip is handed over: starting from 1, the first complete call
    // leaves 0 and later calls do nothing. A call without a clip or a welcome manager uses up
    // nothing.
    if (playInstructionOnce > 0 && instruction && welcomeManager) {
        welcomeManager->SetInstructionsVO(instruction);
        --playInstructionOnce;
    }
}

void AnswerFeedback::ShowQuestionPicture(const Component& manager, const std::string& scene,
                                         int questionIndex,
                                         const std::vector<const ScriptableImageAssets*>& pictures,
                                         Image* image) {
    // The index counts from 0 and the message from 1, so index 0 is reported as question 1. After
    // an error the image keeps the sprite it had.
    if (pictures.empty() || !pictures[0])
        manager.LogError(scene + ": question " + std::to_string(questionIndex + 1) + " has no picture");
    else if (image)
        image->sprite = pictures[0]->imageAsset;
}

}  // namespace talvo
