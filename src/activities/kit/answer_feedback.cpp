/*
 * Turns a pressed answer into a verdict with its visual cue, and separately plays the timed sounds
 * that follow. Judge compares and cues at once, without sound; Play is a routine that takes its
 * own Steps and does not look at the verdict, so the caller has to choose the matching effect. The
 * cue and audio services are tested for null at each use: without them the verdict and the waits
 * stay the same.
 */
#include "activities/kit/answer_feedback.h"

#include "activities/kit/answer_normaliser.h"
#include "platform/audio/audio_clip.h"
#include "services/audio_manager.h"
#include "services/visual_cue_manager.h"

namespace talvo {

AnswerFeedback::Verdict AnswerFeedback::Judge(const Component& manager, const std::string& buttonValue,
                                              const std::string& answer, ValueLog valueLog) {
    if (!buttonValue.empty())
        manager.LogInfo("the value " + (valueLog == ValueLog::Normalised
                                            ? AnswerNormaliser::Normalise(buttonValue)
                                            : buttonValue));
    // Blank texts never match; say so rather than judge in silence.
    if (AnswerNormaliser::Normalise(buttonValue).empty())
        manager.LogInfo("A press on a button without an answer text: judged wrong");
    if (AnswerNormaliser::Normalise(answer).empty())
        manager.LogInfo("The question has no answer: every press is judged wrong");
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

Routine AnswerFeedback::Play(Steps steps) {
    if (steps.effect != Effect::None)
        PlayEffect(steps.effect == Effect::Right ? Verdict::Right : Verdict::Wrong);
    // Without a clip the wait before it is skipped too, so WithClipOnly then ends right after the
    // effect.
    if (steps.clip) {
        co_await Wait(steps.beforeClip);
        Speak(steps.clip);
        if (steps.how == Pause::WithClipOnly) {
            // For a 2 s clip with the default times this is one wait of 2.5 s, 2.75 s in all with
            // the 0.25 s before the clip.
            co_await Wait(steps.clip->length + steps.pause);
            co_return;
        }
        co_await Wait(steps.clip->length);
    }
    if (steps.how == Pause::OwnWait) co_await Wait(steps.pause);
}

void AnswerFeedback::Speak(const AudioClip* clip) {
    if (clip && AudioManager::instance)
        AudioManager::instance->PlayVoiceOver(clip, AudioManager::ClipStart::StopCurrent);
}

}  // namespace talvo
