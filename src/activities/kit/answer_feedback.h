#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/time/routine.h"

namespace talvo {

struct AudioClip;

/// The steps every activity takes around an answer: judge it, show the cue, play the effect,
/// speak the answer's clip. The timed part is one routine for every family, awaited as a step
/// of the manager's own routine (it goes on in the frame the feedback ends):
///     co_await Subroutine(AnswerFeedback::Play({AnswerFeedback::Effect::Right, clip}));
class AnswerFeedback {
  public:
    enum class Verdict { Right, Wrong };
    /// How the info line "the value ..." shows the pressed answer.
    enum class ValueLog { Normalised, AsPressed };

    static constexpr double kBeforeClip = 0.25;
    static constexpr double kAfterAnswer = 0.5;

    /// The effect the feedback starts with: none where the activity played it on the spot.
    enum class Effect { None, Right, Wrong };
    /// How the pause after the answer follows the clip: a wait of its own, with or without a
    /// clip (the question families); or added to the clip's wait, only when there is a clip
    /// (the matching and basket families).
    enum class Pause { OwnWait, WithClipOnly };
    /// What one answer's feedback plays: effect, wait `beforeClip`, speak `clip`, wait its
    /// length, then the pause.
    struct Steps {
        Effect effect = Effect::None;
        const AudioClip* clip = nullptr;
        double beforeClip = kBeforeClip;
        double pause = kAfterAnswer;
        Pause how = Pause::OwnWait;
    };
    /// The timed feedback of one answer.
    static Routine Play(Steps steps);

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
