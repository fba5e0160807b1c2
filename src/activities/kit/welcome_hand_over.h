#pragma once

#include <vector>

namespace talvo {

struct AudioClip;
class QuestionManager;
class WelcomeManager;

/// What an activity hands the welcome panel and the replay button, so that they speak the
/// current item.
class WelcomeHandOver {
  public:
    /// The item's first clip, handed to the replay button and the welcome panel; null when the
    /// item has none (they then keep the clip they had).
    static const AudioClip* TakeQuestionClip(const std::vector<const AudioClip*>& clips,
                                             QuestionManager* questionManager,
                                             WelcomeManager* welcomeManager);
    /// Hands the holder's instruction to the welcome panel while `playInstructionOnce` allows.
    static void HandInstruction(const AudioClip* instruction, WelcomeManager* welcomeManager,
                                int& playInstructionOnce);
};

}  // namespace talvo
