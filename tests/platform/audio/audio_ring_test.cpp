#include "platform/audio/audio_ring.h"

#include <gtest/gtest.h>

#include <vector>

namespace talvo {
namespace {

std::vector<std::int16_t> Frames(std::int16_t from, int count) {
    std::vector<std::int16_t> v;
    for (int i = 0; i < count; ++i) v.push_back(static_cast<std::int16_t>(from + i));
    return v;
}

std::vector<std::int16_t> Read(AudioRing& ring, int count) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(count), -1);
    ring.Read(out);
    return out;
}

// The card plays `cushion` frames behind the clock; a write replaces what it overlaps and has
// not been played; what was played stays played.
TEST(AudioRing, PlaysBehindTheClockAndTakesRewritesOfWhatLiesAhead) {
    AudioRing ring;
    ring.Reset(1, 64, 4);
    ring.Write(100, Frames(1, 10), 100);  // frames 100..109 at clock frame 100
    EXPECT_EQ(ring.cursor(), 96) << "behind the clock by the cushion";
    EXPECT_EQ(Read(ring, 6), (std::vector<std::int16_t>{0, 0, 0, 0, 1, 2}));
    ring.Write(103, Frames(50, 3), 103);  // a sound started at 103: 102 was played already
    EXPECT_EQ(ring.end(), 106) << "a rewrite replaces everything from its first frame";
    EXPECT_EQ(Read(ring, 6), (std::vector<std::int16_t>{3, 50, 51, 52, 0, 0}));
    EXPECT_EQ(ring.cursor(), 106) << "waits at the end when it runs dry";
    ring.Write(104, Frames(9, 2), 104);  // dry: it starts again behind the clock
    EXPECT_EQ(ring.cursor(), 100);
    EXPECT_EQ(Read(ring, 6), (std::vector<std::int16_t>{0, 0, 0, 0, 9, 10}));
    ring.Write(104, Frames(20, 2), 106);  // all of it played already: nothing is kept
    EXPECT_EQ(ring.cursor(), 102) << "dry again: behind the clock";
    EXPECT_EQ(Read(ring, 4), (std::vector<std::int16_t>{0, 0, 20, 21}));
}

TEST(AudioRing, ARingThatRanDryStartsAgainBehindTheClock) {
    AudioRing ring;
    ring.Reset(2, 16, 2);
    const std::vector<std::int16_t> two{7, 8, 7, 8};
    ring.Write(10, two, 10);
    EXPECT_EQ(Read(ring, 8), (std::vector<std::int16_t>{0, 0, 0, 0, 7, 8, 7, 8}));
    ring.Write(50, two, 50);  // long after: the cursor jumps, the gap is not played
    EXPECT_EQ(ring.cursor(), 48);
    EXPECT_EQ(Read(ring, 8), (std::vector<std::int16_t>{0, 0, 0, 0, 7, 8, 7, 8}));
    // A gap after what is buffered is silence; past the capacity waits for the next write.
    ring.Write(60, Frames(1, 4), 60);
    ring.Write(64, Frames(1, 40), 60);
    EXPECT_EQ(ring.end(), ring.cursor() + 16);
}

}  // namespace
}  // namespace talvo
