#pragma once

#include <string>
#include <vector>

namespace talvo {

/// Offline text to speech (espeak-ng). The library keeps global state, so only one synthesiser
/// may live at a time; a second one is not ready.
class SpeechSynthesiser {
  public:
    SpeechSynthesiser();
    ~SpeechSynthesiser();
    SpeechSynthesiser(const SpeechSynthesiser&) = delete;
    SpeechSynthesiser& operator=(const SpeechSynthesiser&) = delete;

    /// Whether the library started (its voice data found) and no other synthesiser lives.
    bool Ready() const { return ready_; }
    int SampleRate() const { return sampleRate_; }
    /// Chooses the voice ("en", "en-us", "fr"); false when there is no such voice.
    bool SetVoice(const std::string& voice);
    /// The text spoken as mono 16-bit samples at SampleRate(); empty when synthesis fails.
    std::vector<short> Speak(const std::string& text);

  private:
    bool ready_ = false;
    bool owner_ = false;
    int sampleRate_ = 0;
};

}  // namespace talvo
