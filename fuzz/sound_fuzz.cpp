// libFuzzer target for the sound decoders: the input is a sound file (WAV or Ogg Vorbis, told
// by its first bytes as a pack's sound is). Both the header reader (a sound's length at load)
// and the full decode must survive any bytes, and agree on the channels and rate of what both
// accept.
//
// Build and run: see fuzz/README.md.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/audio/audio_decoder.h"
#include "platform/audio/ogg_headers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    talvo::ReadOggHeaders(bytes);
    talvo::AudioDecodeResult probed = talvo::ProbeAudio(bytes, "fuzz.ogg");
    talvo::AudioDecodeResult decoded = talvo::DecodeAudio(bytes, "fuzz.ogg");
    if (probed && decoded) {
        const talvo::AudioClip& a = *probed.clip;
        const talvo::AudioClip& b = *decoded.clip;
        if (a.channels != b.channels || a.sampleRate != b.sampleRate) std::abort();
        if (b.Samples().size() % static_cast<std::size_t>(b.channels) != 0) std::abort();
    }
    return 0;
}
