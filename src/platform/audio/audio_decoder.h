#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/audio_clip.h"

namespace talvo {

/// The outcome of decoding one sound file: the clip, or an error text that names the file.
struct AudioDecodeResult {
    std::optional<AudioClip> clip;
    std::string error;
    /// Set when the file decoded but is plainly damaged (cut short): play uses what is there, a
    /// pack check refuses it.
    std::string damage;

    explicit operator bool() const { return clip.has_value(); }
};

/// Decodes a WAV (PCM 8/16/24/32-bit or 32-bit float) or Ogg Vorbis file to 16-bit PCM.
/// The format is told by the file's first bytes, not its extension. `clip->path` is `path`.
AudioDecodeResult DecodeAudioFile(const std::string& path);

/// The same from bytes in memory; `name` is used in the error text and as `clip->path`.
AudioDecodeResult DecodeAudio(std::span<const std::uint8_t> bytes, const std::string& name);

/// Reads only the headers: the clip's rate, channels and length, with no samples. Refuses what
/// DecodeAudio refuses by its headers; a stream broken further in shows only when decoded.
AudioDecodeResult ProbeAudio(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace talvo
