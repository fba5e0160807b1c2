/*
 * Checks how AssetStore loads pictures and sounds from a pack folder: sizes and lengths come from
 * the headers at load, while pixels and samples are decoded when first asked for. Most tests write
 * files into a TempPack, load them through a store and compare with a reference decoded directly
 * from the source file. Loads run alone, where a failure returns null at once, or between
 * BeginBatch and FinishBatch, where failures arrive through the callback at the end. Damaged,
 * oversized and changed files must give an error text and no data. The first two tests call the
 * image decoder itself, without a store.
 */
#include "authoring/asset_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "authoring/stb_image_impl.h"
#include "pack_fixture.h"
#include "platform/audio/audio_decoder.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string, so the tests notice it through their later checks.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::string kPicture = TALVO_SOURCE_DIR "/content/demo/images/ui/plate_chosen.png";
// Ends in a slash because file names are appended to it directly.
const std::string kVoices = TALVO_SOURCE_DIR "/tests/platform/audio/data/";

// Decodes the whole file in one go without a store, as the reference for the lazy path. The result
// is RGBA, 4 bytes a pixel with no row padding, and width and height are set through the
// references.
std::vector<std::uint8_t> EagerPixels(const std::string& file, int& width, int& height) {
    std::string bytes = ReadText(file);
    const char* failure = nullptr;
    unsigned char* pixels = talvo_image_decode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                               static_cast<int>(bytes.size()), &width, &height, &failure);
    EXPECT_NE(pixels, nullptr) << (failure ? failure : "");
    // EXPECT does not stop the function, so a failed decode must leave before the copy below reads
    // from null.
    if (!pixels) return {};
    // The decoder's buffer is copied into a vector so that it can be freed here and the caller
    // owns plain memory.
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    talvo_image_free(pixels);
    return rgba;
}

// A PNG chunk that claims more bytes than the file holds is refused before the decoder grows
// its buffer to the claim (2 GB asked for by a 142-byte file the picture fuzzer found).
TEST(AssetStore, APngChunkLongerThanTheFileIsRefusedBeforeDecoding) {
    std::string found = ReadText(TALVO_SOURCE_DIR "/fuzz/corpus/picture/chunk_longer_than_file.png");
    ASSERT_EQ(found.size(), 142u);
    std::string claims = ReadText(kPicture);
    // A PNG chunk is a 4-byte big-endian length, a 4-byte type, the data and a checksum, so the
    // length to overwrite stands in the 4 bytes before the type name.
    std::size_t idat = claims.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // 0x7FFFFFF0 is 2,147,483,632 bytes, just under the largest length PNG permits, so the file's
    // real size is what must rule it out. None of the four bytes is zero, so the literal is taken
    // whole.
    claims.replace(idat - 4, 4, "\x7F\xFF\xFF\xF0");
    // A chunk whose length and type are the file's last bytes (found next).
    std::string atEnd = ReadText(TALVO_SOURCE_DIR "/fuzz/corpus/picture/chunk_header_at_end.png");
    ASSERT_EQ(atEnd.size(), 74u);
    for (const std::string* bytes : {&found, &claims, &atEnd}) {
        int width = 0, height = 0;
        const char* failure = nullptr;
        unsigned char* pixels =
            talvo_image_decode(reinterpret_cast<const unsigned char*>(bytes->data()),
                               static_cast<int>(bytes->size()), &width, &height, &failure);
        EXPECT_EQ(pixels, nullptr);
        talvo_image_free(pixels);
        EXPECT_STREQ(failure, "a PNG chunk claims more bytes than the file holds");
    }
}

// A JPEG Huffman table listing more than 256 codes would make the decoder write past its
// tables (the picture fuzzer found it): the header read refuses it, and so does the decode.
TEST(AssetStore, AJpegHuffmanTableOfTooManyCodesIsRefused) {
    std::string jpeg = "\xFF\xD8\xFF\xE0";
    // The explicit size is needed because the literal holds zero bytes, at which a plain C string
    // would end. The segment's length of 4 counts its own two bytes, leaving two of content.
    jpeg += std::string("\x00\x04\x00\x00", 4);            // an APP0 segment, skipped by its length
    std::string table = "\x10" + std::string(16, '\x11');  // 16 lengths of 17 codes: 272 in all
    // One symbol for each of the 272 claimed codes, so the table is complete and only its count is
    // at fault.
    table += std::string(272, '\x01');
    // The segment length counts itself: 1 + 16 + 272 = 289 bytes of table plus 2 is 291, or
    // 0x0123, written high byte first as 0x01 and 0x23.
    std::size_t length = table.size() + 2;
    jpeg += "\xFF\xC4";
    jpeg += static_cast<char>(length >> 8);
    jpeg += static_cast<char>(length & 0xFF);
    jpeg += table;
    jpeg += "\xFF\xD9";
    // The decoder also takes a start marker after a run of 0xFF bytes.
    for (const std::string& file : {jpeg, "\xFF\xFF" + jpeg}) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
        int width = 0, height = 0;
        const char* failure = nullptr;
        EXPECT_EQ(talvo_image_info(bytes, static_cast<int>(file.size()), &width, &height, &failure), 0);
        EXPECT_STREQ(failure, "a JPEG Huffman table lists more than 256 codes");
        // Cleared so that the decode has to set the reason itself; the message left by the header
        // read would otherwise satisfy the last check.
        failure = nullptr;
        EXPECT_EQ(talvo_image_decode(bytes, static_cast<int>(file.size()), &width, &height, &failure),
                  nullptr);
        EXPECT_STREQ(failure, "a JPEG Huffman table lists more than 256 codes");
    }
}

// Follows one sprite through its states: measured but not decoded, decoded by the first Pixels
// call, dropped, and decoded again. The order of the checks matters, since Pixels itself changes
// what PixelsDecoded answers.
TEST(AssetStore, APictureIsMeasuredAtLoadAndDecodedOnFirstUse) {
    TempPack pack;
    pack.Write("images/plate.png", ReadText(kPicture));
    int width = 0, height = 0;
    std::vector<std::uint8_t> eager = EagerPixels(kPicture, width, height);
    // Shows that the reference decode worked; a failed one would leave nothing useful to compare
    // with.
    ASSERT_GT(width, 1);

    for (bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "in a batch" : "alone");
        AssetStore store(pack.root(), AssetOptions{});
        std::string error;
        if (batch) store.BeginBatch();
        const Sprite* sprite = store.LoadSprite("images/plate.png", error);
        ASSERT_NE(sprite, nullptr) << error;
        // In a batch the sprite pointer is handed out before the work is finished, so its size is
        // read only after this call.
        if (batch) store.FinishBatch(nullptr);
        EXPECT_EQ(sprite->width, width);
        EXPECT_EQ(sprite->height, height);
        EXPECT_FALSE(sprite->PixelsDecoded());
        EXPECT_TRUE(std::ranges::equal(sprite->Pixels(), eager));
        EXPECT_TRUE(sprite->PixelsDecoded());
        // Let go once a texture holds them; asked again, they come back the same.
        sprite->DropPixels();
        EXPECT_FALSE(sprite->PixelsDecoded());
        EXPECT_TRUE(std::ranges::equal(sprite->Pixels(), eager));
    }
}

// Every kind of PNG decodes row by row to the same pixels as the whole-file decoder, in
// either byte order (a texture's is BGRA).
TEST(AssetStore, EveryKindOfPngDecodesAlikeInEitherOrder) {
    for (const char* name : {"rgb.png", "gray8.png", "gray.png", "gray_alpha.png", "palette_trns.png",
                             "rgba16.png", "interlaced.png"}) {
        SCOPED_TRACE(name);
        const std::string file = TALVO_SOURCE_DIR "/tests/authoring/pictures/" + std::string(name);
        int width = 0, height = 0;
        std::vector<std::uint8_t> eager = EagerPixels(file, width, height);
        // All the pictures are 7 x 5, and each kind, whether gray, palette or 16 bits a channel,
        // must widen to 4 bytes a pixel: 140 bytes.
        ASSERT_EQ(eager.size(), 7u * 5u * 4u);
        TempPack pack;
        pack.Write("images/p.png", ReadText(file));
        AssetStore store(pack.root(), AssetOptions{});
        std::string error;
        const Sprite* sprite = store.LoadSprite("images/p.png", error);
        ASSERT_NE(sprite, nullptr) << error;
        EXPECT_TRUE(std::ranges::equal(sprite->Pixels(), eager));
        // Without the drop the pixels would still be held, and DecodeInto could not be shown to
        // leave the sprite undecoded.
        sprite->DropPixels();
        std::vector<std::uint8_t> bgra(eager.size());
        ASSERT_TRUE(sprite->DecodeInto({bgra.data(), width * 4, PixelOrder::Bgra}));
        EXPECT_FALSE(sprite->PixelsDecoded()) << "decoded into the target, not kept";
        // Red and blue trade places while green and alpha stay: byte i + 2 of the target must
        // equal byte i of the reference. ASSERT ends the loop at the first wrong pixel.
        for (std::size_t i = 0; i < eager.size(); i += 4)
            ASSERT_EQ((std::array{bgra[i + 2], bgra[i + 1], bgra[i], bgra[i + 3]}),
                      (std::array{eager[i], eager[i + 1], eager[i + 2], eager[i + 3]}))
                << "pixel " << i / 4;
    }
}

// The file is read again on first use, not kept: one that changed or went since the load
// gives nothing (said once), never pixels of a size the header check did not see.
TEST(AssetStore, APictureChangedOrGoneSinceTheLoadDecodesToNothing) {
    struct Case {
        const char* what;
        std::function<void(TempPack&)> change;
    };
    // The sprite is loaded from an 8 x 4 picture, so 64 x 64 and 2 x 2 are both whole, readable
    // pictures that differ only from the size recorded at load.
    const std::vector<Case> cases = {
        {"grown", [](TempPack& p) { p.WritePng("images/a.png", 64, 64, 0xff0000ff); }},
        {"shrunk", [](TempPack& p) { p.WritePng("images/a.png", 2, 2, 0xff0000ff); }},
        {"removed", [](TempPack& p) { fs::remove(p.root() / "images/a.png"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempPack pack;
        pack.WritePng("images/a.png", 8, 4, 0x00ff00ff);
        AssetStore store(pack.root(), AssetOptions{});
        std::string error;
        const Sprite* sprite = store.LoadSprite("images/a.png", error);
        ASSERT_NE(sprite, nullptr) << error;
        // Has to fall between the load and the first Pixels call, the gap in which the file is not
        // held in memory.
        c.change(pack);
        EXPECT_TRUE(sprite->Pixels().empty());
        EXPECT_FALSE(sprite->DecodeError().empty());
    }
    // Unchanged, the same file decodes whole.
    TempPack pack;
    // The control case: the same picture left alone gives 8 * 4 * 4 = 128 bytes, so the empty
    // results above come from the changes.
    pack.WritePng("images/a.png", 8, 4, 0x00ff00ff);
    AssetStore store(pack.root(), AssetOptions{});
    std::string error;
    const Sprite* sprite = store.LoadSprite("images/a.png", error);
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_EQ(sprite->Pixels().size(), 8u * 4u * 4u);
}

TEST(AssetStore, ASoundKnowsItsLengthAtLoadAndDecodesOnFirstPlay) {
    TempPack pack;
    for (const char* name : {"the_cat.wav", "the_cat.ogg"}) {
        SCOPED_TRACE(name);
        pack.Write(std::string("audio/") + name, ReadText(kVoices + name));
        AudioDecodeResult eager = DecodeAudioFile(kVoices + name);
        ASSERT_TRUE(eager) << eager.error;

        AssetStore store(pack.root(), AssetOptions{});
        std::string error;
        store.BeginBatch();
        const AudioClip* clip = store.LoadClip(std::string("audio/") + name, error);
        ASSERT_NE(clip, nullptr) << error;
        store.FinishBatch(nullptr);
        // Rate, channels and length are compared before any samples are asked for, and reading
        // them must not start a decode.
        EXPECT_EQ(clip->sampleRate, eager.clip->sampleRate);
        EXPECT_EQ(clip->channels, eager.clip->channels);
        EXPECT_DOUBLE_EQ(clip->length, eager.clip->length);
        EXPECT_FALSE(clip->SamplesDecoded());
        // This call does the decoding; the samples must match the direct decode exactly, with no
        // tolerance.
        EXPECT_EQ(clip->Samples(), eager.clip->Samples());
        EXPECT_TRUE(clip->SamplesDecoded());
    }
}

TEST(AssetStore, BrokenHeadersAreReportedAtLoad) {
    TempPack pack;
    std::string png = ReadText(kPicture);
    std::string wav = ReadText(kVoices + "the_cat.wav");
    std::string ogg = ReadText(kVoices + "the_cat.ogg");
    struct Case {
        const char* path;
        std::string bytes;
    };
    // The cuts stop inside the headers. For the PNG, 20 bytes are the signature (8), the first
    // chunk's length and type (8) and the width (4), so the height is missing. For the WAV, 12
    // bytes are the RIFF header without a format chunk.
    std::vector<Case> cases = {
        {"images/text.png", "no picture"},
        {"images/cut.png", png.substr(0, 20)},  // the signature, but no size
        {"audio/text.ogg", "no sound"},
        {"audio/cut.ogg", ogg.substr(0, 40)},  // the first page only
        {"audio/nofmt.wav", wav.substr(0, 12)},
    };
    for (auto& c : cases) pack.Write(c.path, c.bytes);

    AssetStore store(pack.root(), AssetOptions{});
    std::map<std::string, std::string> failed;
    store.BeginBatch();
    std::string error;
    // In a batch even a broken file yields a pointer, because its failure is only reported at the
    // end. Paths starting with 'i' are pictures, the others sounds; the casts give both branches
    // one type.
    for (auto& c : cases)
        EXPECT_NE(c.path[0] == 'i' ? static_cast<const void*>(store.LoadSprite(c.path, error))
                                   : static_cast<const void*>(store.LoadClip(c.path, error)),
                  nullptr);
    store.FinishBatch([&](const std::string& path, const std::string& why) { failed[path] = why; });
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(failed.count(c.path), 1u);
        // A failed file can no longer be found by its path, so a pointer handed out during the
        // batch does not prove that the asset loaded.
        EXPECT_EQ(store.FindSprite(c.path), nullptr);
        EXPECT_EQ(store.FindClip(c.path), nullptr);
    }

    // Outside a batch the load itself says no.
    AssetStore alone(pack.root(), AssetOptions{});
    EXPECT_EQ(alone.LoadSprite("images/cut.png", error), nullptr);
    EXPECT_NE(error.find("no PNG or JPEG picture"), std::string::npos) << error;
    EXPECT_EQ(alone.LoadClip("audio/cut.ogg", error), nullptr);
    EXPECT_NE(error.find("no sound the audio layer reads"), std::string::npos) << error;
}

// The plate picture with a header that claims `width` x `height` (the decoder checks no CRC).
std::string Claiming(std::string png, std::uint32_t width, std::uint32_t height) {
    // The width starts at byte 16, after the signature (8) and the first chunk's length and type
    // (8), and the height at byte 20. Both are big-endian: 1920 becomes 00 00 07 80. The picture
    // is taken by value, so the caller's bytes stay unchanged.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

TEST(AssetStore, APictureAboveThePixelBudgetIsRefusedFromItsHeader) {
    TempPack pack;
    pack.Write("images/huge.png", Claiming(ReadText(kPicture), 16000, 16000));
    // It is the product that counts: 100000 x 200 is 20 million pixels and refused, although one
    // side is short, while 1920 x 1080 is about 2 million and passes. The 16000 square makes 256
    // million.
    pack.Write("images/wide.png", Claiming(ReadText(kPicture), 100000, 200));
    pack.Write("images/fine.png", Claiming(ReadText(kPicture), 1920, 1080));
    // The limit must hold with decoding switched off as well, since it is judged from the header.
    for (bool decode : {true, false}) {
        AssetOptions options;
        options.decodeImages = decode;
        AssetStore store(pack.root(), options);
        std::string error;
        EXPECT_EQ(store.LoadSprite("images/huge.png", error), nullptr);
        EXPECT_EQ(error, "a picture of 16000 x 16000 pixels, more than the 16 million a picture may have");
        EXPECT_EQ(store.LoadSprite("images/wide.png", error), nullptr);
        EXPECT_NE(error.find("100000 x 200 pixels"), std::string::npos) << error;
        EXPECT_NE(store.LoadSprite("images/fine.png", error), nullptr) << "the budget is far above a screen";
    }
}

TEST(AssetStore, CheckingDecodesEveryFileAndNamesABrokenOneWithAPlainReason) {
    TempPack pack;
    std::string png = ReadText(kPicture);
    std::string wav = ReadText(kVoices + "the_cat.wav");
    std::string ogg = ReadText(kVoices + "the_cat.ogg");
    struct Case {
        const char* path;
        std::string bytes;
        const char* reason;  // empty: passes
    };
    std::vector<Case> cases = {
        {"images/whole.png", png, ""},
        {"images/cut.png", png.substr(0, png.size() / 2), "a picture cut short or damaged past its header"},
        {"audio/whole.ogg", ogg, ""},
        // Cut inside its one page of audio: no whole page of it is left.
        {"audio/cut.ogg", ogg.substr(0, ogg.size() * 2 / 3),
         "a sound that does not decode whole (Cannot decode audio file 'audio/cut.ogg': "
         "Ogg Vorbis stream cut short before its last page"},
        {"audio/whole.wav", wav, ""},
        {"audio/cut.wav", wav.substr(0, wav.size() / 2),
         "a sound that does not decode whole (WAV data cut short"},
    };
    for (auto& c : cases) pack.Write(c.path, c.bytes);
    // Both lazy decoders are off; decodeToCheck alone makes the batch decode each file, so damage
    // past the header is reported at FinishBatch and not at first use.
    AssetOptions checking;
    checking.decodeImages = false;
    checking.decodeClips = false;
    checking.decodeToCheck = true;
    AssetStore store(pack.root(), checking);
    store.BeginBatch();
    std::string error;
    for (auto& c : cases)
        c.path[0] == 'i' ? (void)store.LoadSprite(c.path, error) : (void)store.LoadClip(c.path, error);
    std::map<std::string, std::string> failed;
    store.FinishBatch([&](const std::string& path, const std::string& why) { failed[path] = why; });
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (*c.reason == 0) {
            EXPECT_EQ(failed.count(c.path), 0u) << failed[c.path];
        } else {
            // rfind from position 0 tests for a prefix, as the messages may go on after the given
            // reason. A file that was not reported gets an empty entry here, which fails the
            // comparison.
            EXPECT_EQ(failed[c.path].rfind(c.reason, 0), 0u) << failed[c.path];
        }
    }
    const AudioClip* whole = store.FindClip("audio/whole.ogg");
    ASSERT_NE(whole, nullptr);
    EXPECT_GT(whole->length, 0.9);
}

// The same cut picture as in the checking test, loaded with default options: the load succeeds on
// the whole header, and the damage shows only when the pixels are asked for.
TEST(AssetStore, ABodyBrokenPastItsHeaderDecodesToNothingOnce) {
    TempPack pack;
    std::string png = ReadText(kPicture);
    pack.Write("images/cut.png", png.substr(0, png.size() / 2));
    AssetStore store(pack.root(), AssetOptions{});
    std::string error;
    const Sprite* sprite = store.LoadSprite("images/cut.png", error);
    ASSERT_NE(sprite, nullptr) << "the header is whole: " << error;
    EXPECT_GT(sprite->width, 0);
    EXPECT_TRUE(sprite->Pixels().empty());
    EXPECT_FALSE(sprite->DecodeError().empty());
    EXPECT_TRUE(sprite->Pixels().empty()) << "asked again, still nothing and no crash";
}

TEST(AssetStore, CheckingAttachesNoDecoder) {
    TempPack pack;
    pack.Write("images/plate.png", ReadText(kPicture));
    pack.Write("audio/cat.ogg", ReadText(kVoices + "the_cat.ogg"));
    AssetOptions checking;
    checking.decodeImages = false;
    checking.decodeClips = false;
    AssetStore store(pack.root(), checking);
    std::string error;
    const Sprite* sprite = store.LoadSprite("images/plate.png", error);
    const AudioClip* clip = store.LoadClip("audio/cat.ogg", error);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(sprite->width, 0);
    EXPECT_TRUE(sprite->Pixels().empty());
    EXPECT_TRUE(clip->Samples().empty());
    // Separates the two ways of having no pixels: with no decoder attached nothing was tried, so
    // there is no error text, unlike after a failed decode.
    EXPECT_TRUE(sprite->DecodeError().empty());
}

}  // namespace
}  // namespace talvo
