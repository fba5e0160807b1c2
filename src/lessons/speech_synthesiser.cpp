#include "lessons/speech_synthesiser.h"

#include <atomic>
#include <cstdlib>

#include <espeak-ng/speak_lib.h>

namespace talvo {

namespace {

std::atomic<bool> gInUse{false};

/// The library is started once a process: espeak-ng 1.51 hangs in a synthesis after it has been
/// terminated and started again. Its rate, or 0 when it could not start.
int StartOnce() {
    static const int rate = [] {
        // espeakINITIALIZE_DONT_EXIT: a missing data folder is a failed start, not an exit.
        int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r > 0) std::atexit([] { espeak_Terminate(); });
        return r;
    }();
    return rate;
}

int Collect(short* samples, int count, espeak_EVENT* events) {
    if (!samples || count <= 0 || !events) return 0;
    auto* out = static_cast<std::vector<short>*>(events->user_data);
    if (out) out->insert(out->end(), samples, samples + count);
    return 0;
}

}  // namespace

SpeechSynthesiser::SpeechSynthesiser() {
    bool expected = false;
    if (!gInUse.compare_exchange_strong(expected, true)) return;
    owner_ = true;
    sampleRate_ = StartOnce();
    if (sampleRate_ <= 0) return;
    espeak_SetSynthCallback(Collect);
    ready_ = true;
}

SpeechSynthesiser::~SpeechSynthesiser() {
    if (!owner_) return;
    gInUse = false;
}

bool SpeechSynthesiser::SetVoice(const std::string& voice) {
    return ready_ && espeak_SetVoiceByName(voice.c_str()) == EE_OK;
}

std::vector<short> SpeechSynthesiser::Speak(const std::string& text) {
    std::vector<short> samples;
    if (!ready_ || text.empty()) return samples;
    espeak_ERROR result =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples);
    if (result != EE_OK) samples.clear();
    return samples;
}

}  // namespace talvo
