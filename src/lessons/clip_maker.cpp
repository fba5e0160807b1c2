/*
 * Finds the wanted clips that neither the caller's map nor the pack holds, then speaks and encodes
 * each into the map. The synthesiser is created only when something is missing, so a complete pack
 * needs no speech engine.
 */
#include "lessons/clip_maker.h"

#include "lessons/ogg_encoder.h"
#include "lessons/speech_synthesiser.h"

namespace talvo {

namespace fs = std::filesystem;

bool ClipMaker::Make(const std::vector<Wanted>& wanted, const std::string& voice, const fs::path& pack,
                     std::map<std::string, std::string>& clips, std::string& error) {
    std::vector<const Wanted*> missing;
    std::error_code ec;
    for (const Wanted& w : wanted)
        if (!clips.count(w.clip) && !fs::exists(pack / w.clip, ec)) {
            missing.push_back(&w);
            clips[w.clip];  // taken: a text asked twice is spoken once
        }
    // The empty entries only served to skip repeats; left in, they would look like finished clips
    // after a failure below.
    for (const Wanted* w : missing) clips.erase(w->clip);
    if (missing.empty()) return true;
    SpeechSynthesiser synthesiser;
    if (!synthesiser.Ready()) {
        error = "the speech synthesiser (espeak-ng) could not start";
        return false;
    }
    if (!synthesiser.SetVoice(voice)) {
        error = "expected a voice of espeak-ng, found \"" + voice + "\"";
        return false;
    }
    for (const Wanted* w : missing) {
        std::vector<short> samples = synthesiser.Speak(w->text);
        std::string bytes = samples.empty() ? "" : OggEncoder::Encode(samples, synthesiser.SampleRate());
        // Clips made before this failure stay in the caller's map.
        if (bytes.empty()) {
            error = "could not speak \"" + w->text + "\"";
            return false;
        }
        clips[w->clip] = std::move(bytes);
    }
    return true;
}

}  // namespace talvo
