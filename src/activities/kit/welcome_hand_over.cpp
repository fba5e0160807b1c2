/*
 * Passes an item's clips on to whatever speaks them, skipping a receiver that is null.
 */
#include "activities/kit/welcome_hand_over.h"

#include "activities/kit/welcome_manager.h"
#include "services/question_manager.h"

namespace talvo {

const AudioClip* WelcomeHandOver::TakeQuestionClip(const std::vector<const AudioClip*>& clips,
                                                   QuestionManager* questionManager,
                                                   WelcomeManager* welcomeManager) {
    if (clips.empty()) return nullptr;
    const AudioClip* clip = clips[0];
    if (questionManager) questionManager->SetQuestionClip(clip);
    if (welcomeManager) welcomeManager->SetQuestionVO(clip);
    return clip;
}

void WelcomeHandOver::HandInstruction(const AudioClip* instruction, WelcomeManager* welcomeManager,
                                      int& playInstructionOnce) {
    // The allowance drops only when a clip is really handed over, so a call without a clip or
    // panel does not use it up. Starting from 1, the first complete call leaves 0 and later calls
    // do nothing.
    if (playInstructionOnce > 0 && instruction && welcomeManager) {
        welcomeManager->SetInstructionsVO(instruction);
        --playInstructionOnce;
    }
}

}  // namespace talvo
