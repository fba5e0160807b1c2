#pragma once

#include <string>

#include "platform/core/component.h"

namespace talvo {

struct AudioClip;

/// The steps every activity takes around an answer: judge it, show the cue, play the effect,
/// speak the answer's clip. The waits are the family's fixed ones; they stay in each
/// manager's own routine (a routine cannot await another), so every routine keeps its frame
/// timing:
///     AnswerFeedback::PlayEffect(verdict);
///     if (clip) { co_await Wait(AnswerFeedback::kBeforeClip); AnswerFeedback::Speak(clip);
///                 co_await Wait(clip->length); }
///     co_await Wait(AnswerFeedback::kAfterAnswer);
class AnswerFeedback {
  public:
    enum class Verdict { Right, Wrong };
    /// How the info line "the value ..." shows the pressed answer.
    enum class ValueLog { Normalised, AsPressed };

    static constexpr double kBeforeClip = 0.25;
    static constexpr double kAfterAnswer = 0.5;

    /// Logs the pressed value, compares it with `answer` by the normalised rule and shows the
    /// matching cue.
    static Verdict Judge(const Component& manager, const std::string& buttonValue, const std::string& answer,
                         ValueLog valueLog);
    /// Shows the right or wrong cue (nothing without a live cue).
    static void Cue(Verdict verdict);
    /// The right or wrong answer's effect sound.
    static void PlayEffect(Verdict verdict);
    /// Speaks `clip` as a voice-over, stopping what speaks; nothing without a clip or audio.
    static void Speak(const AudioClip* clip);
};

}  // namespace talvo
