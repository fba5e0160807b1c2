/*
 * Turns the bytes of a WAV or Ogg Vorbis file into a 16-bit clip, or only into its rate, channels
 * and length when probing. DecodeAudioFile loads the bytes and calls DecodeAudio, which like
 * ProbeAudio goes through Read, where the leading bytes choose the format. A file that can't be
 * used comes back as an error naming it, while a shortened but usable one comes back as a clip
 * with damage set.
 */
#include "platform/audio/audio_decoder.h"

#include "platform/audio/ogg_headers.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace talvo {
namespace {

AudioDecodeResult Fail(const std::string& name, const std::string& reason) {
    AudioDecodeResult result;
    result.error = "Cannot decode audio file '" + name + "': " + reason;
    return result;
}

/// A clip whose samples were not decoded: its length comes from the header's frame count.
AudioDecodeResult Measured(AudioClip clip, const std::string& name, std::size_t frames) {
    clip.path = name;
    // Frames count once per channel set, so 24000 frames at 48000 Hz last 0.5 seconds whatever the
    // channel count.
    clip.length = clip.sampleRate > 0 ? static_cast<double>(frames) / clip.sampleRate : 0.0;
    AudioDecodeResult result;
    result.clip = std::move(clip);
    return result;
}

AudioDecodeResult Done(AudioClip clip, const std::string& name) {
    // Counted before the clip is moved away below. 96000 stereo samples make 48000 frames.
    std::size_t frames =
        clip.channels > 0 ? clip.Samples().size() / static_cast<std::size_t>(clip.channels) : 0;
    return Measured(std::move(clip), name, frames);
}

// Built byte by byte, so it reads little-endian values on any host and from unaligned addresses.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Scales by 32767 on both sides: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16384. Values
// beyond the range are clamped first, since they would not fit in 16 bits.
std::int16_t FloatToPcm(double v) {
    // NaN is unequal to itself and would slip through both clamps below.
    if (!(v == v)) return 0;  // NaN
    if (v > 1.0) v = 1.0;
    if (v < -1.0) v = -1.0;
    return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

/// Where a WAV file's samples are and how they are stored; `error` set when it is unusable.
struct WavLayout {
    // Points into the caller's bytes, which must outlive this layout.
    const std::uint8_t* data = nullptr;
    std::size_t count = 0;  // samples over all channels, whole frames only
    std::size_t sampleBytes = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    bool flt = false;
    std::string error;
    // A note, not a failure: the other fields are still filled in and describe the bytes present.
    std::string damage;
};

// Walks the chunks to find the format and the data, then checks the format fields before deriving
// the layout. The RIFF and WAVE tags are checked by Read beforehand.
WavLayout ParseWav(std::span<const std::uint8_t> bytes) {
    WavLayout wav;
    const std::uint8_t* base = bytes.data();
    const std::size_t size = bytes.size();
    // The RIFF tag, the size and the WAVE tag take 12 bytes; the first chunk starts right after
    // them.
    if (size < 12) {
        wav.error = "WAV header is cut short";
        return wav;
    }

    const std::uint8_t* fmt = nullptr;
    std::size_t fmtSize = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    // Chunks are word-aligned; a chunk that claims more bytes than the file holds is cut to
    // what is there (some writers stream with an unknown size).
    for (std::size_t pos = 12; pos + 8 <= size;) {
        const std::uint8_t* id = base + pos;
        std::size_t claimed = U32(base + pos + 4);
        std::size_t body = pos + 8;
        // The loop condition guarantees body <= size, so the subtraction can't wrap. A chunk
        // claiming 1000 bytes with 600 left gets 600.
        std::size_t avail = std::min(claimed, size - body);
        // The first format chunk and the first data chunk win; later ones are skipped.
        if (std::memcmp(id, "fmt ", 4) == 0 && !fmt) {
            fmt = base + body;
            fmtSize = avail;
        } else if (std::memcmp(id, "data", 4) == 0 && !data) {
            data = base + body;
            dataSize = avail;
            // Streaming writers leave the size at 0 or all ones; any other shortfall is a cut file.
            if (claimed > avail && claimed != 0 && claimed != 0xFFFFFFFFu)
                wav.damage = "WAV data cut short: " + std::to_string(avail) + " of " +
                             std::to_string(claimed) + " bytes";
        }
        // Nothing can follow a chunk that runs past the end, and stopping here keeps pos from
        // jumping beyond the file.
        if (claimed > size - body) break;
        // An odd-sized chunk is followed by one pad byte: a 5-byte body at 20 puts the next chunk
        // at 26.
        pos = body + claimed + (claimed & 1);
    }
    if (!fmt) {
        wav.error = "WAV has no format chunk";
        return wav;
    }
    // The fields read below end with the bit depth at offsets 14 and 15, hence 16 bytes.
    if (fmtSize < 16) {
        wav.error = "WAV format chunk is cut short";
        return wav;
    }
    if (!data) {
        wav.error = "WAV has no data chunk";
        return wav;
    }

    std::uint16_t format = U16(fmt);
    int channels = U16(fmt + 2);
    std::uint32_t rate = U32(fmt + 4);
    int bits = U16(fmt + 14);
    // The extensible tag only says that the real encoding is in the sub-format field at offset 24,
    // so the chunk must reach at least 26 bytes.
    if (format == kFormatExtensible) {
        if (fmtSize < 26) {
            wav.error = "WAV extensible format chunk is cut short";
            return wav;
        }
        format = U16(fmt + 24);  // the first two bytes of the sub-format GUID
    }
    if (channels < 1 || channels > 16) {
        wav.error = "WAV has " + std::to_string(channels) + " channels";
        return wav;
    }
    if (rate < 1 || rate > 768000) {
        wav.error = "WAV sample rate " + std::to_string(rate) + " is out of range";
        return wav;
    }
    // Both checks use the tag after the extensible case has replaced it, so the two header styles
    // share one path.
    bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == kFormatFloat && (bits == 32 || bits == 64);
    if (!pcm && !flt) {
        wav.error = "WAV encoding " + std::to_string(format) + " with " + std::to_string(bits) +
                    " bits is not supported";
        return wav;
    }

    wav.sampleBytes = static_cast<std::size_t>(bits) / 8;
    // Not zero, because the checks above leave at least one channel and at least 8 bits.
    const std::size_t frameBytes = wav.sampleBytes * static_cast<std::size_t>(channels);
    // The division comes first to drop a partial last frame: 1003 bytes of 16-bit stereo hold 250
    // whole frames, giving 500 samples.
    wav.count = dataSize / frameBytes * static_cast<std::size_t>(channels);
    wav.data = data;
    wav.channels = channels;
    wav.rate = static_cast<int>(rate);
    wav.bits = bits;
    wav.flt = flt;
    return wav;
}

AudioDecodeResult DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name, bool samples) {
    WavLayout wav = ParseWav(bytes);
    if (!wav.error.empty()) return Fail(name, wav.error);
    AudioClip clip;
    clip.sampleRate = wav.rate;
    clip.channels = wav.channels;
    if (!samples) {
        // The data size alone tells the frame count, so probing reads no sample.
        auto result = Measured(std::move(clip), name, wav.count / static_cast<std::size_t>(wav.channels));
        result.damage = wav.damage;
        return result;
    }
    std::vector<std::int16_t> pcm(wav.count);
    for (std::size_t i = 0; i < wav.count; ++i) {
        const std::uint8_t* p = wav.data + i * wav.sampleBytes;
        std::int16_t s = 0;
        if (wav.flt) {
            if (wav.bits == 32) {
                float f;
                // Copied rather than cast, as the sample may lie at an unaligned address.
                std::memcpy(&f, p, 4);
                s = FloatToPcm(f);
            } else {
                double d;
                std::memcpy(&d, p, 8);
                s = FloatToPcm(d);
            }
        } else if (wav.bits == 8) {
            // 8-bit WAV is unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            s = static_cast<std::int16_t>((p[0] - 128) * 256);
        } else {
            // Little-endian signed integers: keep the top 16 bits.
            const std::uint8_t* top = p + wav.sampleBytes - 2;
            // For 24-bit samples top is p + 1, so the lowest byte is discarded; for 16-bit samples
            // it is p itself.
            s = static_cast<std::int16_t>(U16(top));
        }
        pcm[i] = s;
    }
    clip.SetSamples(std::move(pcm));
    auto result = Done(std::move(clip), name);
    result.damage = wav.damage;
    return result;
}

// Whether the file ends with a whole last page of its stream (flag 4): a cut file does not.
bool EndsWithLastOggPage(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    // Searches backwards from the last place a 27-byte page header could fit. A file shorter than
    // that starts at 0, fails the size test and returns false.
    for (std::size_t pos = size >= 27 ? size - 27 : 0;; --pos) {
        if (pos + 27 <= size && std::memcmp(bytes.data() + pos, "OggS", 4) == 0 && bytes[pos + 4] == 0) {
            // Byte 26 holds the number of segments, and a table with one length byte for each
            // follows the header. Two segments of 255 and 100 bytes make a page of 27 + 2 + 355 =
            // 384 bytes.
            std::size_t segments = bytes[pos + 26];
            std::size_t end = pos + 27 + segments;
            if (end <= size) {
                for (std::size_t i = 0; i < segments; ++i) end += bytes[pos + 27 + i];
                // Only a page ending exactly at the end of the file counts. That also passes over
                // a chance "OggS" inside the audio data whose lengths don't add up, and the search
                // goes on.
                if (end == size) return (bytes[pos + 5] & 4) != 0;
            }
        }
        // A page holds at most 27 + 255 + 255 * 255 bytes: no need to look further back.
        if (pos == 0 || size - pos > 27 + 255 + 255 * 255) return false;
    }
}

AudioDecodeResult DecodeOgg(std::span<const std::uint8_t> bytes, const std::string& name, bool samples) {
    // The decoder library takes the length as an int, so a larger size would not survive the cast
    // below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Fail(name, "file is too large");
    std::string damage = EndsWithLastOggPage(bytes) ? "" : "Ogg Vorbis stream cut short before its last page";
    if (!samples) {
        // The pages' headers tell the length; opening a decoder would build its code books.
        OggHeaders headers = ReadOggHeaders(bytes);
        // Refused before a clip is built, with the header reader's own reason.
        if (!headers) return Fail(name, headers.error);
        AudioClip clip;
        clip.sampleRate = headers.sampleRate;
        clip.channels = headers.channels;
        auto result = Measured(std::move(clip), name, headers.frames);
        result.damage = damage;
        return result;
    }
    int error = 0;
    stb_vorbis* v = nullptr;
    {
        // Opening a decoder rewrites the decoder library's one shared CRC table; clips decoded on
        // several threads at once must not write it together. Decoding the samples needs no lock.
        static std::mutex opening;
        std::lock_guard<std::mutex> lock(opening);
        v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    }
    if (!v)
        return Fail(name, "not a readable Ogg Vorbis stream (decoder error " + std::to_string(error) + ")");
    stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.sample_rate < 1) {
        // The decoder must be closed on each way out once it is open, this early one included.
        stb_vorbis_close(v);
        return Fail(name, "Ogg Vorbis stream has no channels or no sample rate");
    }
    AudioClip clip;
    clip.sampleRate = static_cast<int>(info.sample_rate);
    clip.channels = info.channels;
    std::vector<std::int16_t> pcm;
    // Room for 4096 frames. A Vorbis block spans at most 8192 samples and yields at most half of
    // them, so one decoded frame fits whole.
    std::vector<short> chunk(static_cast<std::size_t>(info.channels) * 4096);
    for (;;) {
        // Takes the buffer size in shorts over all channels but returns frames per channel, so the
        // copy below multiplies by the channel count.
        int frames = stb_vorbis_get_frame_short_interleaved(v, info.channels, chunk.data(),
                                                            static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        pcm.insert(pcm.end(), chunk.begin(),
                   chunk.begin() + static_cast<std::ptrdiff_t>(frames) * info.channels);
    }
    stb_vorbis_close(v);
    // Headers alone can open successfully, so a stream without a single decoded frame is caught
    // here.
    if (pcm.empty()) return Fail(name, "Ogg Vorbis stream holds no audio");
    clip.SetSamples(std::move(pcm));
    // The length is taken from the samples actually decoded, so a cut stream reports what can be
    // played.
    auto result = Done(std::move(clip), name);
    result.damage = damage;
    return result;
}

AudioDecodeResult Read(std::span<const std::uint8_t> bytes, const std::string& name, bool samples) {
    // The size is tested first so the comparisons stay inside the buffer. Bytes 4 to 7 hold the
    // RIFF size, which is not used.
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return DecodeWav(bytes, name, samples);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return DecodeOgg(bytes, name, samples);
    if (bytes.empty()) return Fail(name, "the file is empty");
    return Fail(name, "not a WAV or Ogg Vorbis file");
}

}  // namespace

AudioDecodeResult DecodeAudio(std::span<const std::uint8_t> bytes, const std::string& name) {
    return Read(bytes, name, true);
}

AudioDecodeResult ProbeAudio(std::span<const std::uint8_t> bytes, const std::string& name) {
    return Read(bytes, name, false);
}

AudioDecodeResult DecodeAudioFile(const std::string& path) {
    // Binary mode keeps platforms that translate line endings from altering the bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        AudioDecodeResult result;
        result.error = "Cannot read audio file '" + path + "'";
        return result;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        AudioDecodeResult result;
        result.error = "Cannot read audio file '" + path + "'";
        return result;
    }
    return DecodeAudio(bytes, path);
}

}  // namespace talvo
