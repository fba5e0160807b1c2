/*
 * Checks a list shuffle driven by a seeded random source and a set of easing functions for floats
 * and vectors. The shuffle tests compare generators with equal seeds, which shows both the
 * resulting order and how many numbers were drawn. The easing tests use values worked out by hand,
 * including factors outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "services/extended_lerp.h"
#include "services/shuffler.h"

namespace talvo {
namespace {

TEST(ShufflerTest, ListsOfNoneOrOneStayAndDrawNothing) {
    Random random(7);
    // Starts from the same seed but is never given to the shuffle. If the next numbers of both
    // agree at the end, the shuffle drew none.
    Random twin(7);
    std::vector<int> none;
    std::vector<std::string> one = {"cat"};
    Shuffler::Shuffle(random, none);
    Shuffler::Shuffle(random, one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<std::string>{"cat"});
    EXPECT_EQ(random.Range(0, 1 << 30), twin.Range(0, 1 << 30));
}

TEST(ShufflerTest, KeepsEveryElementOnceAndDrawsOncePerStep) {
    Random random(11);
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    Shuffler::Shuffle(random, list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // n - 1 draws, k in 0..n-1 before n falls, swapped with the last: replay it by hand.
    Random a(3), b(3);
    std::vector<char> shuffled = {'a', 'b', 'c', 'd'};
    std::vector<char> expected = shuffled;
    Shuffler::Shuffle(a, shuffled);
    // For four elements n runs 4, 3, 2: the picked element is swapped to index 3, then 2, then 1.
    // Range leaves out its upper bound, so an element may also be swapped with itself and stay.
    for (int n = 4; n > 1; --n) std::swap(expected[b.Range(0, n)], expected[n - 1]);
    EXPECT_EQ(shuffled, expected);
    // Equal next numbers show that the shuffle drew exactly as often as the loop, three times
    // here.
    EXPECT_EQ(a.Range(0, 1 << 30), b.Range(0, 1 << 30));
}

TEST(ShufflerTest, EveryOrderOfThreeIsAboutEquallyLikely) {
    Random random(5);
    std::map<std::vector<int>, int> counts;
    const int runs = 6000;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> list = {0, 1, 2};
        Shuffler::Shuffle(random, list);
        ++counts[list];
    }
    ASSERT_EQ(counts.size(), 6u);  // a shuffle that never leaves an element in place gives 2
    // Six orders over 6000 runs make about 1000 each. Chance alone spreads a count by about 29, so
    // 150 is a wide margin that still catches a biased shuffle.
    for (auto& [order, count] : counts) EXPECT_NEAR(count, runs / 6, 150);
}

TEST(ExtendedLerpTest, FloatSmootherstepEndsAndMiddleAndClamps) {
    struct Case {
        float t, expected;
    };
    for (Case c : {Case{0, 0}, Case{0.5f, 0.5f}, Case{1, 1}, Case{1.5f, 1}, Case{7, 1}, Case{-0.5f, 0}}) {
        EXPECT_NEAR(ExtendedLerp::Smootherstep(0.0f, 1.0f, c.t), c.expected, 1e-6) << c.t;
    }
    // With equal ends the result must be exactly that value, without rounding drift, whatever the
    // factor.
    for (float t : {-2.0f, 0.0f, 0.3f, 1.0f, 4.0f})
        EXPECT_EQ(ExtendedLerp::Smootherstep(0.4f, 0.4f, t), 0.4f);
    // 6t^5 - 15t^4 + 10t^3 at 0.1 is 0.00006 - 0.0015 + 0.01 = 0.00856.
    EXPECT_NEAR(ExtendedLerp::Smootherstep(0.0f, 1.0f, 0.1f), 0.00856f, 1e-6);
    // 3t^2 - 2t^3 at 0.25 is 0.1875 - 0.03125 = 0.15625, and 2 + 2 * 0.15625 = 2.3125.
    EXPECT_NEAR(ExtendedLerp::Smoothstep(2.0f, 4.0f, 0.25f), 2.3125f, 1e-6);
    EXPECT_EQ(ExtendedLerp::Smoothstep(2.0f, 4.0f, 1.0f), 4.0f);
}

TEST(ExtendedLerpTest, VectorFormsEaseEachComponent) {
    Vec3 zero{0, 0, 0}, ten{10, 10, 10};
    // The factor is the sine of t times 90 degrees, 0.7071 at the half. EaseIn takes one minus the
    // cosine, 0.2929, so the two add up to 10 here.
    Vec3 out = ExtendedLerp::EaseOut(zero, ten, 0.5f);
    Vec3 in = ExtendedLerp::EaseIn(zero, ten, 0.5f);
    for (float v : {out.x, out.y, out.z}) EXPECT_NEAR(v, 7.071f, 1e-3);
    for (float v : {in.x, in.y, in.z}) EXPECT_NEAR(v, 2.929f, 1e-3);
    EXPECT_NEAR(ExtendedLerp::EaseOut(zero, ten, 1.0f).y, 10, 1e-5);
    EXPECT_EQ(ExtendedLerp::EaseOut(zero, ten, 3.0f), zero);  // sin is -1 there: the factor clamps to 0
    EXPECT_NEAR(ExtendedLerp::EaseIn(zero, ten, 1.0f).z, 10, 1e-5);

    Vec3 step = ExtendedLerp::Smoothstep(Vec3{0, 10, -4}, Vec3{4, 20, 4}, 0.5f);
    // The curve passes through 0.5 at the half, so each component lands midway between its ends,
    // as with -4 and 4 giving 0.
    EXPECT_EQ(step, (Vec3{2, 15, 0}));
    EXPECT_EQ(ExtendedLerp::Smootherstep(Vec3{0, 0, 0}, Vec3{1, 2, 3}, 9.0f), (Vec3{1, 2, 3}));
    Vec4 four = ExtendedLerp::Smootherstep(Vec4{0, 0, 0, 0}, Vec4{2, 4, 6, 8}, 0.5f);
    EXPECT_EQ(four, (Vec4{1, 2, 3, 4}));
    EXPECT_EQ(ExtendedLerp::Smootherstep(Vec4{0, 0, 0, 0}, Vec4{2, 4, 6, 8}, -1.0f), (Vec4{0, 0, 0, 0}));
}

}  // namespace
}  // namespace talvo
