#include "platform/audio/audio_decoder.h"

#include "platform/audio/ogg_headers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <vorbis/vorbisfile.h>

namespace talvo {
namespace {

/// How much of a file is read: its samples, or only what its headers say (rate, channels, length).
enum class Reading { Samples, HeadersOnly };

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

AudioDecodeResult DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name, Reading reading) {
    WavLayout wav = ParseWav(bytes);
    if (!wav.error.empty()) return Fail(name, wav.error);
    AudioClip clip;
    clip.sampleRate = wav.rate;
    clip.channels = wav.channels;
    if (reading == Reading::HeadersOnly) {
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
                std::memcpy(&f, p, 4);
                s = FloatToPcm(f);
            } else {
                double d;
                std::memcpy(&d, p, 8);
                s = FloatToPcm(d);
            }
        } else if (wav.bits == 8) {
            s = static_cast<std::int16_t>((p[0] - 128) * 256);
        } else {
            // Little-endian signed integers: keep the top 16 bits.
            const std::uint8_t* top = p + wav.sampleBytes - 2;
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

/// The file's bytes as the stream libvorbisfile reads (it seeks to find the chain's links).
struct OggMemory {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;

    static std::size_t Read(void* out, std::size_t size, std::size_t count, void* self) {
        auto* m = static_cast<OggMemory*>(self);
        if (size == 0) return 0;
        std::size_t n = std::min(count, (m->bytes.size() - m->at) / size);
        std::memcpy(out, m->bytes.data() + m->at, n * size);
        m->at += n * size;
        return n;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto* m = static_cast<OggMemory*>(self);
        ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                : static_cast<ogg_int64_t>(m->bytes.size());
        if (offset < -base || offset > static_cast<ogg_int64_t>(m->bytes.size()) - base) return -1;
        m->at = static_cast<std::size_t>(base + offset);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<OggMemory*>(self)->at); }
};

/// Decoding stops past this many samples: a small hostile stream of long blocks would otherwise
/// grow without bound. Real speech and music stay far below it (a few dozen samples per byte).
std::size_t MaxOggSamples(std::size_t fileBytes) {
    constexpr std::size_t kPerByte = 64, kFloor = std::size_t{1} << 20, kCeiling = std::size_t{1} << 26;
    return std::min(kCeiling, fileBytes * kPerByte + kFloor);
}

AudioDecodeResult DecodeOgg(std::span<const std::uint8_t> bytes, const std::string& name, Reading reading) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Fail(name, "file is too large");
    std::string damage = EndsWithLastOggPage(bytes) ? "" : "Ogg Vorbis stream cut short before its last page";
    // The pages' headers must hold up before a decoder is opened, for the full decode too.
    OggHeaders headers = ReadOggHeaders(bytes);
    // A cut file's headers often fail for want of what was cut: the cut is told first then.
    if (!headers) return Fail(name, damage.empty() ? headers.error : damage + "; " + headers.error);
    if (reading == Reading::HeadersOnly) {
        // The pages' headers tell the length; opening a decoder would build its code books.
        AudioClip clip;
        clip.sampleRate = headers.sampleRate;
        clip.channels = headers.channels;
        auto result = Measured(std::move(clip), name, headers.frames);
        result.damage = damage;
        return result;
    }
    // libvorbisfile, not a single-header decoder: the stream may be anything a pack holds, and
    // the reference decoder checks every length it reads (the other freed pointers it never set
    // when a comment or code book claimed more than the file holds).
    OggMemory memory{bytes};
    OggVorbis_File file;
    ov_callbacks callbacks{&OggMemory::Read, &OggMemory::Seek, nullptr, &OggMemory::Tell};
    int opened = ov_open_callbacks(&memory, &file, nullptr, 0, callbacks);
    if (opened != 0)  // a failed open has already freed what it took
        return Fail(name, "not a readable Ogg Vorbis stream (decoder error " + std::to_string(opened) + ")");
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->channels > 255 || info->rate < 1 || info->rate > INT_MAX) {
        ov_clear(&file);
        return Fail(name, "Ogg Vorbis stream has no channels or no sample rate");
    }
    AudioClip clip;
    clip.sampleRate = static_cast<int>(info->rate);
    clip.channels = info->channels;
    const std::size_t limit = MaxOggSamples(bytes.size());
    std::vector<std::int16_t> pcm;
    std::vector<char> chunk(8192 * sizeof(std::int16_t));
    std::string refused;
    for (int link = -1;;) {
        int current = 0;
        long got = ov_read(&file, chunk.data(), static_cast<int>(chunk.size()), 0, 2, 1, &current);
        if (got == OV_HOLE) {
            // A damaged or missing page: the decoder resumes at the next good one.
            if (damage.empty()) damage = "Ogg Vorbis stream has a damaged or missing page";
            continue;
        }
        if (got <= 0) {
            if (got < 0 && damage.empty())
                damage = "Ogg Vorbis stream breaks off (decoder error " + std::to_string(got) + ")";
            break;
        }
        if (current != link) {
            // A chained stream whose next link has another layout would be read as noise.
            const vorbis_info* now = ov_info(&file, current);
            if (!now || now->channels != clip.channels || now->rate != clip.sampleRate) {
                if (damage.empty()) damage = "Ogg Vorbis stream changes its channels or rate part way";
                break;
            }
            link = current;
        }
        std::size_t count = static_cast<std::size_t>(got) / sizeof(std::int16_t);
        if (pcm.size() + count > limit) {
            refused = "Ogg Vorbis stream decodes to more audio than a file of its size holds";
            break;
        }
        const std::size_t at = pcm.size();
        pcm.resize(at + count);
        std::memcpy(pcm.data() + at, chunk.data(), count * sizeof(std::int16_t));
    }
    ov_clear(&file);
    if (!refused.empty()) return Fail(name, refused);
    // Whole frames only: a stream that broke off mid-frame would shift every channel after it.
    pcm.resize(pcm.size() / static_cast<std::size_t>(clip.channels) *
               static_cast<std::size_t>(clip.channels));
    // A cut stream may hold no whole page of audio: the cut is the better reason then.
    if (pcm.empty()) return Fail(name, damage.empty() ? "Ogg Vorbis stream holds no audio" : damage);
    clip.SetSamples(std::move(pcm));
    auto result = Done(std::move(clip), name);
    result.damage = damage;
    return result;
}

AudioDecodeResult Read(std::span<const std::uint8_t> bytes, const std::string& name, Reading reading) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return DecodeWav(bytes, name, reading);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return DecodeOgg(bytes, name, reading);
    if (bytes.empty()) return Fail(name, "the file is empty");
    return Fail(name, "not a WAV or Ogg Vorbis file");
}

}  // namespace

AudioDecodeResult DecodeAudio(std::span<const std::uint8_t> bytes, const std::string& name) {
    return Read(bytes, name, Reading::Samples);
}

AudioDecodeResult ProbeAudio(std::span<const std::uint8_t> bytes, const std::string& name) {
    return Read(bytes, name, Reading::HeadersOnly);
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
