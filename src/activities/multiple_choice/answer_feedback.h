#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace talvo {

struct AudioClip;
class Image;
class QuestionManager;
class WelcomeManager;
struct ScriptableImageAssets;

/// The steps every multiple-choice manager takes around a question and its answer. The waits
/// between them stay in each manager's own routines, so every routine keeps its frame timing.
class AnswerFeedback {
  public:
    /// Logs the pressed value (normalised when `logNormalised`), compares it with `answer`
    /// and shows the matching cue; true for the right answer.
    static bool Judge(const Component& manager, const std::string& buttonValue, const std::string& answer,
                      bool logNormalised);
    /// The right or wrong answer's effect sound.
    static void PlayEffect(bool right);
    /// Speaks `clip` as a voice-over; nothing without a clip or an audio manager.
    static void Speak(const AudioClip* clip);
    /// The question's first clip, handed to the question and welcome managers; null when the
    /// question has none (the managers then keep the clip they had).
    static const AudioClip* TakeQuestionClip(const std::vector<const AudioClip*>& clips,
                                             QuestionManager* questionManager,
                                             WelcomeManager* welcomeManager);
    /// Hands the holder's instruction to the welcome manager while `playInstructionOnce` allows.
    static void HandInstruction(const AudioClip* instruction, WelcomeManager* welcomeManager,
                                int& playInstructionOnce);
    /// Shows the question's first picture on `image`; a missing picture is reported.
    static void ShowQuestionPicture(const Component& manager, const std::string& scene, int questionIndex,
                                    const std::vector<const ScriptableImageAssets*>& pictures, Image* image);
};

}  // namespace talvo
