/*
 * Judges a pressed answer and turns the verdict into a cue, a sound and speech. Judge shows the
 * cue itself, so its caller adds only PlayEffect and Speak. The cue and sound steps go through
 * shared manager instances and are skipped while the instance is null.
 */
#include "activities/kit/answer_feedback.h"

#include "activities/kit/answer_normaliser.h"
#include "services/audio_manager.h"
#include "services/visual_cue_manager.h"

namespace talvo {

AnswerFeedback::Verdict AnswerFeedback::Judge(const Component& manager, const std::string& buttonValue,
                                              const std::string& answer, ValueLog valueLog) {
    // A value of spaces only is not empty, so it is logged here and then also reported as blank
    // below.
    if (!buttonValue.empty())
        manager.LogInfo("the value " + (valueLog == ValueLog::Normalised
                                            ? AnswerNormaliser::Normalise(buttonValue)
                                            : buttonValue));
    // Blank texts never match; say so rather than judge in silence.
    if (AnswerNormaliser::Normalise(buttonValue).empty())
        manager.LogInfo("A press on a button without an answer text: judged wrong");
    if (AnswerNormaliser::Normalise(answer).empty())
        manager.LogInfo("The question has no answer: every press is judged wrong");
    // The blank checks above only log. The verdict rests on Matches, which refuses an empty
    // answer, so blank against blank is Wrong.
    Verdict verdict = AnswerNormaliser::Matches(buttonValue, answer) ? Verdict::Right : Verdict::Wrong;
    Cue(verdict);
    return verdict;
}

void AnswerFeedback::Cue(Verdict verdict) {
    if (!VisualCueManager::instance) return;
    if (verdict == Verdict::Right)
        VisualCueManager::instance->CueCorrectCue();
    else
        VisualCueManager::instance->CueIncorrectCue();
}

void AnswerFeedback::PlayEffect(Verdict verdict) {
    if (!AudioManager::instance) return;
    if (verdict == Verdict::Right)
        AudioManager::instance->CorrectAnswerPlay();
    else
        AudioManager::instance->WrongAnswerPlay();
}

void AnswerFeedback::Speak(const AudioClip* clip) {
    if (clip && AudioManager::instance) AudioManager::instance->PlayVoiceOver(clip, true);
}

}  // namespace talvo
