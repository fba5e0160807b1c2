/*
 * Steps a small world frame by frame and reads node, text and image values back, to pin down when
 * tweens move, finish, stop and call back. The steps are counted so that values can be worked out
 * by hand: fifteen frames are a quarter of a second. Handles and a completion counter together
 * tell a tween that finished from one that was killed or lost its target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/tweens.h"
#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace talvo {
namespace {

struct Tweening : ::testing::Test {
    TestWorld tw;  // 60 frames a second
    // Initialised from tw, so it must stay declared after it. The world owns the node, so this
    // reference must not be used once the node is destroyed.
    Node& star = tw->CreateNode("Star");
};

TEST_F(Tweening, SizeReachesItsValueWhenTheDurationHasPassed) {
    int done = 0;
    TweenHandle h = TweenSizeDelta(star, {350, 350}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    tw.Step(15);
    // Halfway from the new node's width of 100 to 350: 100 + 250 * 0.5 = 225.
    EXPECT_NEAR(star.rect().sizeDelta.x, 225, 0.01f);
    EXPECT_TRUE(h.IsActive());
    tw.Step(15);
    EXPECT_EQ(star.rect().sizeDelta, (Vec2{350, 350}));
    EXPECT_FALSE(h.IsActive());
    tw.Step(5);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweening, EaseAndSnapping) {
    struct Case {
        Ease ease;
        Snapping snapping;
        float atQuarter;  // of a 0 -> 10 move
    };
    // At a quarter of the time OutQuad has gone 1 - 0.75 * 0.75 = 0.4375 of the way, so 4.375;
    // InQuad has gone 0.25 * 0.25 = 0.0625, so 0.625; whole units round the linear 2.5 up to 3.
    const Case cases[] = {{Ease::Linear, Snapping::Off, 2.5f},
                          {Ease::OutQuad, Snapping::Off, 10 * (1 - 0.75f * 0.75f)},
                          {Ease::InQuad, Snapping::Off, 0.625f},
                          {Ease::Linear, Snapping::WholeUnits, 3}};
    for (const Case& c : cases) {
        TestWorld w;
        Node& n = w->CreateNode("N");
        n.rect().anchoredPosition = {0, 7};
        TweenAnchorPosX(n, 10, 1, c.snapping).SetEase(c.ease);
        w.Step(15);
        EXPECT_NEAR(n.rect().anchoredPosition.x, c.atQuarter, 1e-3f) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(n.rect().anchoredPosition.y, 7);
    }
}

TEST_F(Tweening, SequenceRunsStepsInTurnFromWhereThePreviousEnded) {
    int done = 0;
    Sequence seq(tw.world());
    seq.Append(TweenScale(star, 1.5f, 0.25f).SetEase(Ease::Linear))
        .Append(TweenScale(star, 1.3f, 0.25f).SetEase(Ease::Linear))
        .OnComplete([&] { ++done; });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    tw.Step(15);
    EXPECT_NEAR(star.rect().localScale.x, 1.5f, 1e-4f);
    tw.Step(6);  // 0.1 s into the second step: from 1.5 towards 1.3
    // 0.1 s is 0.4 of the 0.25 s step, so the scale is 1.5 - 0.08 = 1.42. That holds only if the
    // step takes its start value when it begins, not when it is made.
    EXPECT_NEAR(star.rect().localScale.y, 1.5f - 0.2f * 0.4f, 1e-4f);
    tw.Step(9);
    EXPECT_NEAR(star.rect().localScale.z, 1.3f, 1e-4f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(done, 1);
}

TEST_F(Tweening, JoinedStepsIntervalsAndCallbacks) {
    Node& other = tw->CreateNode("Other");
    std::vector<double> calls;
    Sequence seq(tw.world());
    // The joined move starts together with the step before it, and the interval waits for the
    // longer of the two, so the callback falls at 0.5 + 0.25 = 0.75 s.
    seq.Append(TweenAnchorPosX(star, 100, 0.5f))
        .Join(TweenAnchorPosX(other, 50, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback([&] { calls.push_back(tw.time()); });
    tw.Step(15);
    EXPECT_FLOAT_EQ(other.rect().anchoredPosition.x, 50);
    tw.Step(15);
    EXPECT_FLOAT_EQ(star.rect().anchoredPosition.x, 100);
    EXPECT_TRUE(calls.empty());
    tw.Step(15);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.75, 1e-6);
}

TEST_F(Tweening, ATweenDiesQuietlyWithItsTarget) {
    int done = 0;
    TweenHandle h = TweenSizeDelta(star, {1, 1}, 0.5f).OnComplete([&] { ++done; });
    Node& text = tw->CreateNode("Label");
    auto& label = text.AddComponent<Text>();
    TweenHandle f = TweenFontSize(label, 100, 0.5f);
    tw.Step(3);
    tw->Destroy(&star);
    // Destroys the component alone and leaves its node, where the line above destroys a whole
    // node; either must end the tween.
    tw->Destroy(&label);
    tw.Step(60);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(f.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tw->System<Tweens>().ActiveCount(), 0u);
    h.Kill(KillAt::End);  // on a dead tween: nothing
    EXPECT_EQ(done, 0);
}

TEST_F(Tweening, KillStopsWhereItIsOrJumpsToTheEnd) {
    int done = 0;
    TweenHandle h = TweenAnchorPosX(star, 100, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    tw.Step(30);
    h.Kill();
    tw.Step(60);
    EXPECT_NEAR(star.rect().anchoredPosition.x, 50, 0.01f);
    EXPECT_EQ(done, 0);
    // Starts from 50, where the first tween was killed. Killing at the end jumps to -20 and counts
    // as completion, unlike the plain kill.
    TweenHandle g = TweenAnchorPosX(star, -20, 1).OnComplete([&] { ++done; });
    tw.Step();
    g.Kill(KillAt::End);
    EXPECT_FLOAT_EQ(star.rect().anchoredPosition.x, -20);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweening, ShakeStaysWithinItsStrengthAndComesBackToRest) {
    star.rect().anchoredPosition = {40, 60};
    TweenHandle h = TweenShakePosition(star, 0.7f, {0, 20, 0}, 5, 1, Snapping::Off, ShakeFade::Out);
    float reach = 0;
    // 0.7 s is 42 frames, so all 41 passes fall within the shake; the two steps after the loop
    // carry it past its end.
    for (int i = 0; i < 41; ++i) {
        tw.Step();
        Vec2 p = star.rect().anchoredPosition;
        EXPECT_FLOAT_EQ(p.x, 40);  // vertical only
        EXPECT_LE(std::abs(p.y - 60), 20.001f);
        reach = std::max(reach, std::abs(p.y - 60));
    }
    EXPECT_GT(reach, 10);  // it did move
    tw.Step(2);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(star.rect().anchoredPosition, (Vec2{40, 60}));
}

TEST_F(Tweening, FontSizeAndFillAmount) {
    auto& label = star.AddComponent<Text>();
    label.fontSize = 100;
    TweenFontSize(label, 195.9f, 0.15f);
    auto& image = tw->CreateNode("Fill").AddComponent<Image>();
    image.fillAmount = 0.5f;
    TweenFillAmount(image, 1.5f, 0.5f).SetEase(Ease::Linear);
    tw.Step(9);
    EXPECT_FLOAT_EQ(label.fontSize, 195.9f);
    tw.Step(30);
    EXPECT_FLOAT_EQ(image.fillAmount, 1);  // kept within 0..1 all the way
}

}  // namespace
}  // namespace talvo
