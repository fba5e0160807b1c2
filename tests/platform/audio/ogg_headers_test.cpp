/*
 * Holds the header reader to the full decoder's answers. Each demo sound is opened with
 * vorbisfile, and its channels, rate and frame count must match what ReadOggHeaders finds in the
 * same bytes; ProbeAudio is compared with DecodeAudio on one small file. That file is then damaged
 * in a different way per case, and both ReadOggHeaders and ProbeAudio must refuse each copy.
 */
#include "platform/audio/ogg_headers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_decoder.h"

#include <vorbis/vorbisfile.h>

namespace talvo {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps offsets in the result equal to offsets in the file. A file that can't be
    // opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every sound of the demo pack measures as the full decoder measures it.
TEST(OggHeaders, DemoSoundsMeasureAsTheDecoderDoes) {
    int checked = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(TALVO_SOURCE_DIR "/content/demo")) {
        if (entry.path().extension() != ".ogg") continue;
        SCOPED_TRACE(entry.path().string());
        Bytes bytes = ReadFile(entry.path());
        OggVorbis_File file;
        ASSERT_EQ(ov_fopen(entry.path().c_str(), &file), 0);
        // Copied because ov_info points into `file`, which ov_clear empties; channels and rate are
        // plain numbers and outlive it.
        vorbis_info info = *ov_info(&file, -1);
        ogg_int64_t frames = ov_pcm_total(&file, -1);
        ov_clear(&file);

        OggHeaders h = ReadOggHeaders(bytes);
        ASSERT_TRUE(h) << h.error;
        EXPECT_EQ(h.channels, info.channels);
        EXPECT_EQ(h.sampleRate, static_cast<int>(info.rate));
        EXPECT_EQ(h.frames, static_cast<std::uint32_t>(frames));
        ++checked;
    }
    EXPECT_GT(checked, 100);  // the pack's voices were found
}

TEST(OggHeaders, ProbeGivesTheDecodedLength) {
    Bytes bytes = ReadFile(TALVO_SOURCE_DIR "/tests/platform/audio/data/the_cat.ogg");
    AudioDecodeResult probed = ProbeAudio(bytes, "the_cat.ogg");
    AudioDecodeResult decoded = DecodeAudio(bytes, "the_cat.ogg");
    ASSERT_TRUE(probed) << probed.error;
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(probed.clip->channels, decoded.clip->channels);
    EXPECT_EQ(probed.clip->sampleRate, decoded.clip->sampleRate);
    EXPECT_DOUBLE_EQ(probed.clip->length, decoded.clip->length);
}

// Pages are rewritten without fixing their checksums: the reader looks at page headers only.
TEST(OggHeaders, BrokenStreamsAreRefused) {
    const Bytes good = ReadFile(TALVO_SOURCE_DIR "/tests/platform/audio/data/the_cat.ogg");
    ASSERT_GT(good.size(), 400u);
    // The page header is 27 bytes plus a one-entry segment table, so the packet starts at 28 and
    // the next page at 58.
    const std::size_t secondPage = 28 + 30;  // one 30-byte identification packet on page one
    ASSERT_EQ(std::string(good.begin() + secondPage, good.begin() + secondPage + 4), "OggS");

    Bytes notFirst = good;
    // Byte 5 holds the page flags; 0x02 marks the first page of a stream.
    notFirst[5] &= ~0x02;
    Bytes noId = good;
    noId[28] = 0x03;
    Bytes noChannels = good;
    // The channel count comes after the type byte, "vorbis" and a four-byte version: 1 + 6 + 4 =
    // 11.
    noChannels[28 + 11] = 0;
    Bytes cutHeaders(good.begin(), good.begin() + 200);
    Bytes scrambled = good;
    // Page one stays whole. Byte 58 becomes 406 mod 256 = 150 instead of the 79 of 'O', so no page
    // starts where the second should.
    for (std::size_t i = secondPage; i < scrambled.size(); ++i)
        scrambled[i] = static_cast<std::uint8_t>(i * 7);
    Bytes noSetup = good;
    std::string text(good.begin(), good.end());
    std::size_t setup = text.find("\x05vorbis");
    ASSERT_NE(setup, std::string::npos);
    noSetup[setup] = 0x06;
    Bytes cutAudio(good.begin(), good.end() - 10);  // the only audio page cut short
    Bytes noPosition = good;
    // The last page's granule position unknown (-1): no length to tell.
    std::size_t last = good.size();
    // Searches backwards; `last` keeps the file size when nothing is found, which the assert below
    // catches.
    for (std::size_t i = good.size() - 4; i-- > 0;)
        if (std::string(good.begin() + static_cast<long>(i), good.begin() + static_cast<long>(i) + 4) ==
            "OggS") {
            last = i;
            break;
        }
    ASSERT_LT(last, good.size());
    // The granule position is eight bytes at offset 6 of the page header; all ones reads as -1.
    for (int i = 0; i < 8; ++i) noPosition[last + 6 + static_cast<std::size_t>(i)] = 0xFF;

    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"first page not marked first", notFirst},
        {"no identification header", noId},
        {"no channels", noChannels},
        {"cut inside the headers", cutHeaders},
        {"scrambled pages", scrambled},
        {"unknown final position", noPosition},
        {"no setup header", noSetup},
        {"audio page cut short", cutAudio},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OggHeaders h = ReadOggHeaders(c.bytes);
        EXPECT_FALSE(h);
        EXPECT_FALSE(h.error.empty());
        EXPECT_FALSE(ProbeAudio(c.bytes, "q.ogg"));
    }
}

}  // namespace
}  // namespace talvo
