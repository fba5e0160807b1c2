#include "platform/audio/audio_decoder.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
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

AudioDecodeResult Done(AudioClip clip, const std::string& name) {
    clip.path = name;
    std::size_t frames =
        clip.channels > 0 ? clip.samples.size() / static_cast<std::size_t>(clip.channels) : 0;
    clip.length = clip.sampleRate > 0 ? static_cast<double>(frames) / clip.sampleRate : 0.0;
    AudioDecodeResult result;
    result.clip = std::move(clip);
    return result;
}

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::int16_t FloatToPcm(double v) {
    if (!(v == v)) return 0;  // NaN
    if (v > 1.0) v = 1.0;
    if (v < -1.0) v = -1.0;
    return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

AudioDecodeResult DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name) {
    const std::uint8_t* base = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12) return Fail(name, "WAV header is cut short");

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
        std::size_t avail = std::min(claimed, size - body);
        if (std::memcmp(id, "fmt ", 4) == 0 && !fmt) {
            fmt = base + body;
            fmtSize = avail;
        } else if (std::memcmp(id, "data", 4) == 0 && !data) {
            data = base + body;
            dataSize = avail;
        }
        if (claimed > size - body) break;
        pos = body + claimed + (claimed & 1);
    }
    if (!fmt) return Fail(name, "WAV has no format chunk");
    if (fmtSize < 16) return Fail(name, "WAV format chunk is cut short");
    if (!data) return Fail(name, "WAV has no data chunk");

    std::uint16_t format = U16(fmt);
    int channels = U16(fmt + 2);
    std::uint32_t rate = U32(fmt + 4);
    int bits = U16(fmt + 14);
    if (format == kFormatExtensible) {
        if (fmtSize < 26) return Fail(name, "WAV extensible format chunk is cut short");
        format = U16(fmt + 24);  // the first two bytes of the sub-format GUID
    }
    if (channels < 1 || channels > 16) return Fail(name, "WAV has " + std::to_string(channels) + " channels");
    if (rate < 1 || rate > 768000)
        return Fail(name, "WAV sample rate " + std::to_string(rate) + " is out of range");
    bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == kFormatFloat && (bits == 32 || bits == 64);
    if (!pcm && !flt)
        return Fail(name, "WAV encoding " + std::to_string(format) + " with " + std::to_string(bits) +
                              " bits is not supported");

    const std::size_t sampleBytes = static_cast<std::size_t>(bits) / 8;
    const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(channels);
    const std::size_t count = dataSize / frameBytes * static_cast<std::size_t>(channels);

    AudioClip clip;
    clip.sampleRate = static_cast<int>(rate);
    clip.channels = channels;
    clip.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data + i * sampleBytes;
        std::int16_t s = 0;
        if (flt) {
            if (bits == 32) {
                float f;
                std::memcpy(&f, p, 4);
                s = FloatToPcm(f);
            } else {
                double d;
                std::memcpy(&d, p, 8);
                s = FloatToPcm(d);
            }
        } else if (bits == 8) {
            s = static_cast<std::int16_t>((p[0] - 128) * 256);
        } else {
            // Little-endian signed integers: keep the top 16 bits.
            const std::uint8_t* top = p + sampleBytes - 2;
            s = static_cast<std::int16_t>(U16(top));
        }
        clip.samples[i] = s;
    }
    return Done(std::move(clip), name);
}

AudioDecodeResult DecodeOgg(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Fail(name, "file is too large");
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!v)
        return Fail(name, "not a readable Ogg Vorbis stream (decoder error " + std::to_string(error) + ")");
    stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.sample_rate < 1) {
        stb_vorbis_close(v);
        return Fail(name, "Ogg Vorbis stream has no channels or no sample rate");
    }
    AudioClip clip;
    clip.sampleRate = static_cast<int>(info.sample_rate);
    clip.channels = info.channels;
    std::vector<short> chunk(static_cast<std::size_t>(info.channels) * 4096);
    for (;;) {
        int frames = stb_vorbis_get_frame_short_interleaved(v, info.channels, chunk.data(),
                                                            static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        clip.samples.insert(clip.samples.end(), chunk.begin(),
                            chunk.begin() + static_cast<std::ptrdiff_t>(frames) * info.channels);
    }
    stb_vorbis_close(v);
    if (clip.samples.empty()) return Fail(name, "Ogg Vorbis stream holds no audio");
    return Done(std::move(clip), name);
}

}  // namespace

AudioDecodeResult DecodeAudio(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return DecodeWav(bytes, name);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, name);
    if (bytes.empty()) return Fail(name, "the file is empty");
    return Fail(name, "not a WAV or Ogg Vorbis file");
}

AudioDecodeResult DecodeAudioFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        AudioDecodeResult result;
        result.error = "Cannot read audio file '" + path + "'";
        return result;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        AudioDecodeResult result;
        result.error = "Cannot read audio file '" + path + "'";
        return result;
    }
    return DecodeAudio(bytes, path);
}

}  // namespace talvo
