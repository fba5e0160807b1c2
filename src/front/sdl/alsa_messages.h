#pragma once

namespace talvo {

/// ALSA's library prints its own complaints on standard error (a screenful when a machine has
/// no sound card, again from SDL's device watch). SDL reports the same failure through
/// SDL_GetError, which the program turns into one line, so ALSA's are dropped.
class AlsaMessages {
  public:
    /// Drops ALSA's messages for the rest of the run (SDL loads the same library).
    static void Silence();
};

}  // namespace talvo
