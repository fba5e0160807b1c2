/*
 * Feeds the audio decoder recorded speech, WAV files built in memory and damaged bytes, and checks
 * the clip or the error that comes back. The Put helpers and Wav assemble a file from chosen
 * header values, including ones that must be refused, while ReadFile loads the recorded Ogg for
 * the damage tests to cut or alter. A failed result converts to false and its error must name the
 * input; a stream that decodes in spite of damage carries both a clip and a description of the
 * damage.
 */
#include "platform/audio/audio_decoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace talvo {
namespace {

const std::string kData = TALVO_SOURCE_DIR "/tests/platform/audio/data/";

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores numbers; bits above the sixteenth are dropped. 0xFFFE becomes FE
// FF.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Takes exactly four characters and no terminating zero, so a shorter tag would be read past its
// end.
void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

/// A WAV file with one format chunk (plain, or extensible when `extensible`) and `data`.
Bytes Wav(unsigned format, unsigned channels, unsigned rate, unsigned bits, const Bytes& data,
          bool extensible = false) {
    Bytes fmt;
    Put16(fmt, extensible ? 0xFFFE : format);
    Put16(fmt, channels);
    Put32(fmt, rate);
    Put32(fmt, rate * channels * bits / 8);
    // Bytes in one frame: 16-bit stereo gives 2 * 16 / 8 = 4. Widths that are not whole bytes
    // round down, 12-bit mono to 1, which occurs here just in cases that must be refused.
    Put16(fmt, channels * bits / 8);
    Put16(fmt, bits);
    if (extensible) {
        // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
        // sub-format.
        Put16(fmt, 22);
        Put16(fmt, bits);
        Put32(fmt, 0);
        Put16(fmt, format);  // sub-format GUID: the format code, then fixed bytes
        for (int i = 0; i < 14; ++i) fmt.push_back(0);
    }
    Bytes b;
    PutTag(b, "RIFF");
    // Counts all that follows this field: "WAVE", then each chunk's 8-byte header and body. A
    // plain format chunk and 2 bytes of data give 4 + 8 + 16 + 8 + 2 = 38.
    Put32(b, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, static_cast<std::uint32_t>(fmt.size()));
    b.insert(b.end(), fmt.begin(), fmt.end());
    PutTag(b, "data");
    Put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Root mean square of the samples, as a measure of loudness. The squares are summed as doubles, so
// a long clip cannot overflow, and a clip without samples gives 0 instead of dividing by zero.
double Rms(const AudioClip& clip) {
    double sum = 0;
    for (auto s : clip.Samples()) sum += static_cast<double>(s) * s;
    return clip.Samples().empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.Samples().size()));
}

TEST(AudioDecoder, SpokenWavAndOggDecodeToTheSameSound) {
    AudioDecodeResult wav = DecodeAudioFile(kData + "the_cat.wav");
    AudioDecodeResult ogg = DecodeAudioFile(kData + "the_cat.ogg");
    ASSERT_TRUE(wav) << wav.error;
    ASSERT_TRUE(ogg) << ogg.error;
    for (const AudioClip* clip : {&*wav.clip, &*ogg.clip}) {
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->Samples().size(), 22512u);
        EXPECT_NEAR(clip->length, 22512.0 / 22050.0, 1e-9);
    }
    EXPECT_EQ(wav.clip->path, kData + "the_cat.wav");
    // Lossy, but the same speech: about the same loudness, and far from silence.
    double wavRms = Rms(*wav.clip);
    EXPECT_GT(wavRms, 500);
    EXPECT_NEAR(Rms(*ogg.clip) / wavRms, 1.0, 0.2);
}

TEST(AudioDecoder, WavEncodingsBecome16BitPcm) {
    struct Case {
        const char* name;
        unsigned format, channels, bits;
        bool extensible;
        Bytes data;
        std::vector<std::int16_t> expected;
    };
    // 0.5 * 32767 rounds to 16384 and -1 becomes -32767, so the expected values use 32767 on both
    // sides of zero.
    float f[3] = {0.5f, -1.0f, 2.0f};  // out-of-range floats are clamped
    Bytes floats(sizeof f);
    std::memcpy(floats.data(), f, sizeof f);
    // 8-bit samples are centred on 128: 0xFF gives (255 - 128) * 256 and 0x00 gives -32768. Wider
    // integer samples keep their two highest bytes, so AA 34 12, low byte first, becomes 0x1234.
    std::vector<Case> cases = {
        {"8-bit unsigned", 1, 1, 8, false, {0x80, 0xFF, 0x00}, {0, 127 * 256, -32768}},
        {"16-bit stereo",
         1,
         2,
         16,
         false,
         {0x34, 0x12, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F},
         {0x1234, -1, -32768, 32767}},
        {"24-bit", 1, 1, 24, false, {0xAA, 0x34, 0x12, 0x00, 0x00, 0x80}, {0x1234, -32768}},
        {"32-bit", 1, 1, 32, false, {0x00, 0x00, 0x34, 0x12}, {0x1234}},
        {"float", 3, 1, 32, false, floats, {16384, -32767, 32767}},
        {"extensible 16-bit", 1, 1, 16, true, {0x01, 0x00, 0x02, 0x00}, {1, 2}},
        {"odd trailing byte ignored", 1, 1, 16, false, {0x05, 0x00, 0x07}, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioDecodeResult r =
            DecodeAudio(Wav(c.format, c.channels, 8000, c.bits, c.data, c.extensible), "mem.wav");
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.clip->channels, static_cast<int>(c.channels));
        EXPECT_EQ(r.clip->sampleRate, 8000);
        EXPECT_EQ(r.clip->Samples(), c.expected);
        // Length counts frames, not samples: the stereo case's 4 samples are 2 frames, 0.00025 s.
        EXPECT_DOUBLE_EQ(r.clip->length, static_cast<double>(c.expected.size() / c.channels) / 8000.0);
    }
}

TEST(AudioDecoder, BrokenInputIsReportedWithItsName) {
    Bytes noData = Wav(1, 1, 8000, 16, {});
    noData.resize(noData.size() - 8);  // drop the data chunk header
    Bytes ogg = ReadFile(kData + "the_cat.ogg");
    // Guards the 200-byte cut below, since ReadFile gives an empty result for a missing file
    // instead of failing.
    ASSERT_GT(ogg.size(), 200u);
    Bytes cutOgg(ogg.begin(), ogg.begin() + 200);
    Bytes badOgg = ogg;
    // The first 40 bytes stay, so the data still opens with the Ogg mark and must be refused for
    // what follows.
    for (std::size_t i = 40; i < badOgg.size(); ++i) badOgg[i] = static_cast<std::uint8_t>(i * 7);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"wav without data", noData},
        {"wav without channels", Wav(1, 0, 8000, 16, {0, 0})},
        {"adpcm wav", Wav(2, 1, 8000, 4, {0, 0})},
        {"wav with 12-bit samples", Wav(1, 1, 8000, 12, {0, 0})},
        {"ogg cut inside its headers", cutOgg},
        {"ogg with scrambled pages", badOgg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioDecodeResult r = DecodeAudio(c.bytes, "audio/voice/q1.ogg");
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.clip.has_value());
        EXPECT_NE(r.error.find("'audio/voice/q1.ogg'"), std::string::npos) << r.error;
    }
}

// Cut or altered streams that still pass the header check: each is refused with the file's
// name, or decodes to whole frames and says what is damaged. Bytes 106 and 162-165 (the
// comment header's counts) made the former decoder free pointers it had never set.
TEST(AudioDecoder, DamagedOggStreamsFailOrDecodeWhole) {
    const Bytes ogg = ReadFile(kData + "the_cat.ogg");
    ASSERT_GT(ogg.size(), 5000u);
    struct Case {
        std::string what;
        Bytes bytes;
        bool damaged;  // must decode with its damage named, or fail
    };
    std::vector<Case> cases;
    // Losing even the last byte must be noticed. The cast keeps the braced list to one type, which
    // the loop needs.
    for (std::size_t cut : {60u, 150u, 900u, 3600u, 4100u, 5000u, static_cast<unsigned>(ogg.size() - 1)})
        cases.push_back({"cut at " + std::to_string(cut), Bytes(ogg.begin(), ogg.begin() + cut), true});
    for (std::size_t at : {106u, 162u, 163u, 164u, 165u, 180u, 400u, 2000u, 3500u, 4500u}) {
        // Flips all bits, the lowest or the highest. A flip may go unnoticed, so these cases are
        // not required to report damage.
        for (std::uint8_t mask : {0xFF, 0x01, 0x80}) {
            Bytes flipped = ogg;
            flipped[at] ^= mask;
            cases.push_back({"byte " + std::to_string(at) + " ^ " + std::to_string(mask), flipped, false});
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool full : {true, false}) {
            AudioDecodeResult r = full ? DecodeAudio(c.bytes, "q.ogg") : ProbeAudio(c.bytes, "q.ogg");
            if (!r) {
                EXPECT_NE(r.error.find("'q.ogg'"), std::string::npos) << r.error;
                continue;
            }
            EXPECT_EQ(r.clip->channels, 1);
            if (c.damaged) {
                EXPECT_FALSE(r.damage.empty());
            }
            if (full) {
                ASSERT_FALSE(r.clip->Samples().empty());
                // Allows 4096 samples beyond the undamaged length, so a corrupted count cannot
                // inflate the clip without failing here.
                EXPECT_LE(r.clip->Samples().size(), 22512u + 4096u);
            }
        }
    }
}

TEST(AudioDecoder, MissingOrBrokenFileOnDiskNamesThePath) {
    std::string missing = testing::TempDir() + "/no_such_clip.wav";
    AudioDecodeResult r = DecodeAudioFile(missing);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(missing), std::string::npos) << r.error;

    // The process id keeps test runs that share the temporary directory from using the same file.
    std::string broken = testing::TempDir() + "/" + std::to_string(::getpid()) + "_broken_clip.ogg";
    {
        // The inner block closes the stream, so the bytes are on disk before the decoder opens the
        // file.
        std::ofstream out(broken, std::ios::binary);
        out << "OggS but nothing a decoder could use";
    }
    r = DecodeAudioFile(broken);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(broken), std::string::npos) << r.error;
    std::filesystem::remove(broken);
}

}  // namespace
}  // namespace talvo
