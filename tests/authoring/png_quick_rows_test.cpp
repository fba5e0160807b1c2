// The common kind of PNG decodes through libdeflate to the very pixels libpng gives; anything
// that path does not take is decoded by libpng as before.

#include "authoring/png_quick_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "authoring/png_rows.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace talvo {
namespace {

using Bytes = std::vector<unsigned char>;

// Seeded noise: rows of any byte and rows of four levels only, whose many ties and equal
// neighbours decide which neighbour the Paeth filter predicts from.
Bytes Pixels(int width, int height, int channels, unsigned seed) {
    std::mt19937 draw(seed);
    Bytes pixels(static_cast<std::size_t>(width) * height * channels);
    const std::size_t row = static_cast<std::size_t>(width) * channels;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i / row) % 2 ? draw() & 0xFF : draw() % 4 * 85);
    return pixels;
}

// A PNG of `pixels` with every row under `filter` (0 none, 1 sub, 2 up, 3 average, 4 Paeth).
Bytes Encode(const Bytes& pixels, int width, int height, int channels, int filter) {
    Bytes out;
    stbi_write_force_png_filter = filter;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<Bytes*>(context);
            bytes->insert(bytes->end(), static_cast<unsigned char*>(data),
                          static_cast<unsigned char*>(data) + size);
        },
        &out, width, height, channels, pixels.data(), width * channels);
    stbi_write_force_png_filter = -1;
    return out;
}

// The four-byte pixels the decoders give for `pixels` (RGBA, or BGRA), an opaque alpha added to RGB.
Bytes Expected(const Bytes& pixels, int channels, bool bgra) {
    Bytes out;
    for (std::size_t i = 0; i < pixels.size(); i += static_cast<std::size_t>(channels)) {
        unsigned char r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        unsigned char a = channels == 4 ? pixels[i + 3] : 0xFF;
        out.insert(out.end(), {bgra ? b : r, g, bgra ? r : b, a});
    }
    return out;
}

// The image data split into two IDAT chunks, as some writers do (checksums left stale: the
// decoders do not hold them against a file).
Bytes SplitData(const Bytes& png) {
    std::size_t at = 8;
    while (std::memcmp(&png[at + 4], "IDAT", 4) != 0)
        at += 12 + (png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]);
    std::uint32_t length = png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    std::uint32_t first = length / 2, second = length - first;
    auto bigEndian = [](std::uint32_t v) {
        return Bytes{static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                     static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    };
    Bytes out(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at));
    auto append = [&out](const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); };
    const unsigned char* data = &png[at + 8];
    append(bigEndian(first));
    append({'I', 'D', 'A', 'T'});
    append(Bytes(data, data + first));
    append(bigEndian(0));
    append(bigEndian(second));
    append({'I', 'D', 'A', 'T'});
    append(Bytes(data + first, data + length));
    append(bigEndian(0));
    out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 12 + length), png.end());
    return out;
}

TEST(PngQuickRows, EveryFilterDecodesToTheWrittenPixelsInEitherOrder) {
    struct Case {
        int width, height, channels;
    };
    // Odd widths: a row is no multiple of anything the compiler may do at once.
    for (Case c : {Case{7, 5, 4}, Case{33, 9, 4}, Case{7, 5, 3}, Case{33, 9, 3}, Case{1, 1, 4}}) {
        for (int filter = 0; filter <= 4; ++filter) {
            for (bool split : {false, true}) {
                SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " channels " +
                             std::to_string(c.channels) + " filter " + std::to_string(filter) +
                             (split ? " in two chunks" : ""));
                Bytes pixels = Pixels(c.width, c.height, c.channels, static_cast<unsigned>(filter + 1));
                Bytes png = Encode(pixels, c.width, c.height, c.channels, filter);
                ASSERT_FALSE(png.empty());
                if (split) png = SplitData(png);
                for (bool bgra : {false, true}) {
                    Bytes quick(static_cast<std::size_t>(c.width) * c.height * 4, 0xAB);
                    ASSERT_EQ(talvo_png_quick_decode_rows(png.data(), png.size(), c.width, c.height,
                                                          quick.data(), c.width * 4, bgra),
                              1)
                        << "the common kind takes the quick path";
                    EXPECT_EQ(quick, Expected(pixels, c.channels, bgra));
                    // Through the way in every caller uses, into rows wider than the picture.
                    const int pitch = c.width * 4 + 8;
                    Bytes rows(static_cast<std::size_t>(pitch) * c.height, 0xAB);
                    const char* failure = nullptr;
                    ASSERT_EQ(talvo_png_decode_rows(png.data(), png.size(), c.width, c.height, rows.data(),
                                                    pitch, bgra, &failure),
                              1);
                    for (int y = 0; y < c.height; ++y)
                        EXPECT_EQ(0, std::memcmp(&rows[static_cast<std::size_t>(y) * pitch],
                                                 &quick[static_cast<std::size_t>(y) * c.width * 4],
                                                 static_cast<std::size_t>(c.width) * 4))
                            << "row " << y;
                }
            }
        }
    }
}

// What the quick path leaves alone still decodes (libpng's way): a damaged checksum, another
// size than the header check saw, data cut short. Nothing is read past the file's end.
TEST(PngQuickRows, WhatTheQuickPathLeavesIsDecodedOrRefusedAsBefore) {
    const int w = 9, h = 6;
    Bytes pixels = Pixels(w, h, 4, 7);
    const Bytes good = Encode(pixels, w, h, 4, 4);
    Bytes badChecksum = good;
    // The zlib stream's Adler-32 sits just before the IDAT chunk's CRC and the 12-byte IEND.
    badChecksum[good.size() - 12 - 4 - 1] ^= 0xFF;
    struct Case {
        const char* what;
        Bytes png;
        int width;
        bool decodes;
    };
    std::vector<Case> cases = {
        {"checksum", badChecksum, w, true},
        {"another width", good, w + 1, false},
        {"cut inside its data",
         Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)), w, false},
        {"cut inside its header", Bytes(good.begin(), good.begin() + 30), w, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes out(static_cast<std::size_t>(c.width) * h * 4);
        EXPECT_EQ(
            talvo_png_quick_decode_rows(c.png.data(), c.png.size(), c.width, h, out.data(), c.width * 4, 0),
            0);
        const char* failure = nullptr;
        EXPECT_EQ(talvo_png_decode_rows(c.png.data(), c.png.size(), c.width, h, out.data(), c.width * 4, 0,
                                        &failure),
                  c.decodes ? 1 : 0);
        if (c.decodes)
            EXPECT_EQ(out, Expected(pixels, 4, false));
        else
            EXPECT_NE(failure, nullptr);
    }
}

}  // namespace
}  // namespace talvo
