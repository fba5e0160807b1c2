/*
 * Plays the slicing activity tap by tap and checks how a shape empties, how the next one follows
 * and when the end panel comes. Slicing::Load builds the scene and binds the foreground's button
 * to HandleFillAmount, so one tap either starts a cut or, on an empty shape, moves on. A cut runs
 * over many frames: Cut taps and steps until it is over, and CutsUntilEmpty repeats this and
 * collects the fill after each cut. Seed, platform and selected flow are set before Load, so that
 * they are in place when the scene starts.
 */
#include "activities/hands_on/slicing_fractions_gm.h"

#include <gtest/gtest.h>

#include <set>

#include "activities/hands_on/hands_on.h"
#include "hands_on_world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace talvo::hands_on_test {
namespace {

// Used both for loading and in the lesson's flow, where the two names have to agree for the flow's
// content to be taken up.
constexpr const char* kScene = "SlicingFractions";

/// A slicing scene: background and foreground images, the foreground's button bound to
/// HandleFillAmount as the scene author binds it.
struct Slicing {
    HandsOnWorld h;
    Ref<SlicingFractionsGM> gm;
    Ref<Image> bg;
    Ref<Image> fg;

    // Makes only the world. The scene waits for Load, so a test can first change the platform or
    // choose a flow.
    explicit Slicing(std::uint32_t seed = 1234) : h(seed) {}

    void Load(std::vector<std::string> shapes, std::function<void(SlicingFractionsGM&)> tune = {}) {
        h.Load(kScene, [&, shapes, tune](Node& canvas) {
            bg = &h.AddImage(canvas, "Background", {0, 0}, {600, 600});
            fg = &h.AddImage(canvas, "Foreground", {0, 0}, {600, 600});
            fg->type = ImageType::Filled;
            auto& button = fg->node().AddComponent<Button>();
            Node& managerNode = h.w->CreateNode("Activity", &canvas);
            auto& manager = managerNode.AddComponent<SlicingFractionsGM>();
            for (const std::string& shape : shapes) {
                // The two lists run in parallel: index i holds a shape's background and the
                // matching picture with _fill added to its name.
                manager.objectsBackG.push_back(h.Picture("shapes/" + shape));
                manager.objectsForeG.push_back(h.Picture("shapes/" + shape + "_fill"));
            }
            // Cleared first so that exactly one index per shape remains, whatever the component
            // started with; three shapes give 0, 1, 2.
            manager.objectsOrder.clear();
            for (std::size_t i = 0; i < shapes.size(); ++i)
                manager.objectsOrder.push_back(static_cast<int>(i));
            manager.bgImage = bg;
            manager.fgImage = fg;
            manager.fgButton = &button;
            const ComponentType* type = h.w->types().Find("SlicingFractionsGM");
            button.onClick.AddBinding({&manager, type->FindMethod("HandleFillAmount"), {}, {}});
            // Runs after the defaults, so it can override them, but before gm is set: it has to
            // work on the manager it is handed.
            if (tune) tune(manager);
            gm = &manager;
        });
    }
    float Fill() const { return fg->fillAmount; }
    bool Pressable() const { return gm->fgButton->interactable; }
    /// Taps the shape and steps until the cut is over; the frames it took.
    int Cut() {
        // EXPECT rather than ASSERT, because a fatal assertion can be used only in a function that
        // returns void.
        EXPECT_TRUE(h.w.Tap(fg->node()));
        int frames = 0;
        // The cap ends the loop if a cut never finishes. Cutting a quarter at the desktop speed
        // takes about 176 frames, far below it.
        while (gm->IsCutting() && frames < 2000) {
            h.w.Step();
            ++frames;
        }
        return frames;
    }
    // Stops at an empty shape or after `most` cuts; the seven cuts of the longest case fit in the
    // default of 8. The tap that moves on from the empty shape is left to the test, and a shape
    // that is already empty gets no tap at all.
    std::vector<float> CutsUntilEmpty(int most = 8) {
        std::vector<float> fills;
        for (int i = 0; i < most && Fill() > 0; ++i) {
            Cut();
            fills.push_back(Fill());
        }
        return fills;
    }
};

// Here start is the fill right after loading and cuts lists the fill after each finished cut.
struct ShapeCase {
    const char* name;
    FillMethod method;
    float start;
    std::vector<float> cuts;
};

TEST(SlicingFractionsGM, EachShapeEmptiesByItsPictureNameAndTheNextTapBringsTheNextShape) {
    // The picture's name picks the way a shape empties. The triangle starts at 0.75, so quarters
    // empty it in three cuts (0.5, 0.25, 0), while the rectangle and the circle start full and
    // need four.
    const ShapeCase cases[] = {
        {"rectangle-divider_obj", FillMethod::Vertical, 1.0f, {0.75f, 0.5f, 0.25f, 0.0f}},
        {"triangle-divider_obj", FillMethod::Radial180, 0.75f, {0.5f, 0.25f, 0.0f}},
        {"circle-divider_obj", FillMethod::Radial360, 1.0f, {0.75f, 0.5f, 0.25f, 0.0f}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Slicing s;
        // The same shape twice, so the shuffled order makes no difference and the second shape has
        // to start just like the first.
        s.Load({c.name, c.name});
        EXPECT_FALSE(s.h.fin->activeSelf());
        EXPECT_EQ(s.gm->welcomeManager.get(), s.h.w->FindFirstObjectOfType<WelcomeManager>());
        EXPECT_EQ(s.fg->fillMethod, c.method);
        EXPECT_FLOAT_EQ(s.Fill(), c.start);
        EXPECT_TRUE(s.h.w.log().Has(std::string("Shape is ") + c.name));
        if (c.method == FillMethod::Radial180) {
            EXPECT_EQ(s.fg->fillOrigin, 2) << "from the top";
        }

        // Quarters are exact in binary, so the fills can be compared for equality; the tests with
        // other fractions need a tolerance.
        EXPECT_EQ(s.CutsUntilEmpty(), c.cuts);
        EXPECT_TRUE(s.Pressable());
        EXPECT_TRUE(s.h.SoundingEffects().empty());

        // The tap on the empty shape moves on, with the correct-answer sound.
        ASSERT_TRUE(s.h.w.Tap(s.fg->node()));
        EXPECT_EQ(s.gm->currentShapeIndex, 1);
        EXPECT_EQ(s.h.SoundingEffects(), (std::vector<const AudioClip*>{s.h.correctSFX}));
        EXPECT_FLOAT_EQ(s.Fill(), c.start);
        EXPECT_TRUE(s.Pressable());
        EXPECT_EQ(s.h.EndPanels(), 0);
    }
}

TEST(SlicingFractionsGM, TheLastEmptyShapeShowsTheEndPanelWithoutTheSound) {
    Slicing s;
    s.Load({"rectangle-divider_obj"});
    s.CutsUntilEmpty();
    ASSERT_TRUE(s.h.w.Tap(s.fg->node()));
    EXPECT_EQ(s.h.EndPanels(), 1);
    EXPECT_TRUE(s.h.SoundingEffects().empty());
    // After a cut the button opens again, but after the end it stays closed. The direct call below
    // goes round the button and checks that the method holds back by itself.
    EXPECT_FALSE(s.Pressable());
    // Nothing more happens, even when the method is called by other means.
    s.gm->HandleFillAmount();
    EXPECT_EQ(s.h.EndPanels(), 1);
}

TEST(SlicingFractionsGM, AFillOfFiveHundredthsOrLessCountsAsEmpty) {
    // The fill is judged in whole hundredths: 0.054 rounds to 0.05 and counts as empty, while
    // 0.056 rounds to 0.06 and is cut once more.
    const struct {
        float fill;
        bool empty;
    } cases[] = {{0.05f, true},  {0.049f, true}, {0.0f, true},
                 {0.06f, false}, {0.054f, true}, {0.056f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        Slicing s;
        s.Load({"rectangle-divider_obj", "rectangle-divider_obj"});
        // Set directly, as quarter cuts never stop at such values. With a second shape waiting,
        // moving on shows as index 1 and a cut leaves the index at 0.
        s.fg->fillAmount = c.fill;
        ASSERT_TRUE(s.h.w.Tap(s.fg->node()));
        EXPECT_EQ(s.gm->currentShapeIndex, c.empty ? 1 : 0);
        EXPECT_EQ(s.gm->IsCutting(), !c.empty);
    }
}

TEST(SlicingFractionsGM, ACutThatDoesNotDivideTheShapeEndsItsLastCutAtZeroAndGivesTheButtonBack) {
    // With 0.3 the fill goes 0.7, 0.4, 0.1, and the fourth cut would aim at -0.2. It is held at 0
    // instead, since a cut that waited for a fill below zero would never end and would keep the
    // button closed.
    const struct {
        float fraction;
        std::vector<float> cuts;
    } cases[] = {{0.3f, {0.7f, 0.4f, 0.1f, 0.0f}}, {0.4f, {0.6f, 0.2f, 0.0f}}, {0.7f, {0.3f, 0.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        Slicing s;
        s.Load({"rectangle-divider_obj", "rectangle-divider_obj"},
               [&](SlicingFractionsGM& g) { g.fractionAmount = c.fraction; });
        std::vector<float> fills = s.CutsUntilEmpty();
        ASSERT_EQ(fills.size(), c.cuts.size());
        for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], c.cuts[i], 1e-6) << i;
        EXPECT_FALSE(s.gm->IsCutting());
        EXPECT_TRUE(s.Pressable());
        ASSERT_TRUE(s.h.w.Tap(s.fg->node()));
        EXPECT_EQ(s.gm->currentShapeIndex, 1);
    }
}

TEST(SlicingFractionsGM, ACutGlidesDownAtItsSpeedAndATapMeanwhileIsDropped) {
    // The counts do not follow the speed in proportion: 15 is about twice 7, yet the cut takes an
    // eighth of the frames. A count for another speed cannot be worked out from these by simple
    // scaling.
    const struct {
        DevicePlatform device;
        int frames;  // about, at the 0.02 s fixed step
    } cases[] = {{DevicePlatform::Desktop, 176}, {DevicePlatform::Android, 22}, {DevicePlatform::IOS, 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        Slicing s;
        // Comes before Load because the speed for the device is already chosen when Load returns,
        // as the next check shows.
        s.h.w->app().SetPlatform(c.device);
        s.Load({"rectangle-divider_obj", "rectangle-divider_obj"});
        EXPECT_FLOAT_EQ(s.gm->speed, c.device == DevicePlatform::Desktop ? 7.0f : 15.0f);
        ASSERT_TRUE(s.h.w.Tap(s.fg->node()));
        EXPECT_FALSE(s.Pressable());
        float last = s.Fill();
        int frames = 0;
        bool tappedMidway = false;
        while (s.gm->IsCutting() && frames < 1000) {
            s.h.w.Step();
            ++frames;
            // The fill may only fall and may not pass the target, so a cut that overshot and came
            // back would fail here.
            EXPECT_LE(s.Fill(), last);
            EXPECT_GE(s.Fill(), 0.75f);
            last = s.Fill();
            // Halfway is frame 88 on the desktop and frame 11 on the phones, well inside the cut.
            // The method is called directly because the closed button would not pass a tap on.
            if (!tappedMidway && frames == c.frames / 2) {
                tappedMidway = true;
                s.gm->HandleFillAmount();  // as a second press would, were the button open
            }
        }
        EXPECT_NEAR(frames, c.frames, 3);
        EXPECT_FLOAT_EQ(s.Fill(), 0.75f) << "the dropped tap cut nothing";
        EXPECT_TRUE(s.Pressable());
        // A few more frames give a remembered tap the time to start a second cut.
        s.h.w.Step(5);
        EXPECT_FLOAT_EQ(s.Fill(), 0.75f) << "and was not queued";
    }
}

TEST(SlicingFractionsGM, TheShapesComeInAShuffledOrderEachOnce) {
    // Collects the orders seen over twelve fixed seeds, so the result is the same on each run.
    // Three shapes have six possible orders.
    std::set<std::vector<std::string>> orders;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Slicing s(seed);
        s.Load({"square-divider_obj", "circle-divider_obj", "rectangle-divider_obj"});
        std::vector<std::string> shown;
        for (int shape = 0; shape < 3; ++shape) {
            // Read from the background, whose picture carries the plain name, and before the cuts,
            // because the tap at the end of the round brings the next picture.
            shown.push_back(SlicingFractionsGM::PictureName(s.bg->sprite));
            s.CutsUntilEmpty();
            ASSERT_TRUE(s.h.w.Tap(s.fg->node()));
        }
        EXPECT_EQ(s.h.EndPanels(), 1);
        // Three names were recorded, so three different ones mean that no shape came twice and
        // none was left out.
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 3u);
        orders.insert(shown);
    }
    // A shuffle that ignored the seed would leave a single order in the set.
    EXPECT_GT(orders.size(), 1u);
}

TEST(SlicingFractionsGM, AnOrderPastThePicturesLogsAndTheShapeCanStillBePassed) {
    Slicing s;
    // Index 3 points past the only picture, at index 0. The load logs this once and shows no
    // picture, but the shape can still be cut and passed, so the activity reaches its end.
    s.Load({"rectangle-divider_obj"}, [](SlicingFractionsGM& g) { g.objectsOrder = {3}; });
    EXPECT_EQ(s.h.Errors(), 1);
    EXPECT_EQ(s.bg->sprite, nullptr);
    s.CutsUntilEmpty();
    ASSERT_TRUE(s.h.w.Tap(s.fg->node()));
    EXPECT_EQ(s.h.EndPanels(), 1);
}

// A lesson's shapes: the holder the flow names plays instead of the scene's picture lists,
// each shape cut into its own number of parts, emptying its own way, with its own hint.
TEST(SlicingFractionsGM, AHolderTheFlowNamesPlaysItsShapesWithTheirPartsAndWays) {
    // One part is the starting fill divided by parts: 0.75 / 3 = 0.25 for the triangle. For the
    // circle it is 1/3: 1 becomes 0.667, rounded to 0.67, then 0.337, rounded to 0.34, and the
    // 0.007 left after that counts as empty. Sevenths go the same way, from 0.86 down to 0.16,
    // where another 0.143 leaves 0.017, rounded to 0.02 and so taken as 0.
    const struct {
        const char* name;
        int parts;
        SliceWay way;
        FillMethod method;
        float start;
        std::vector<float> cuts;
    } cases[] = {
        {"circle-divider_obj",
         3,
         SliceWay::ByPictureName,
         FillMethod::Radial360,
         1.0f,
         {0.67f, 0.34f, 0.0f}},  // each cut from the rounded fill
        {"triangle-divider_obj",
         3,
         SliceWay::ByPictureName,
         FillMethod::Radial180,
         0.75f,
         {0.5f, 0.25f, 0.0f}},
        {"rectangle-divider_obj", 2, SliceWay::Sideways, FillMethod::Horizontal, 1.0f, {0.5f, 0.0f}},
        {"circle-divider_obj", 2, SliceWay::HalfRound, FillMethod::Radial180, 1.0f, {0.5f, 0.0f}},
        // Sevenths leave 0.02 after the seventh cut: that cut ends on an empty shape instead.
        {"square",
         7,
         SliceWay::Downwards,
         FillMethod::Vertical,
         1.0f,
         {0.86f, 0.72f, 0.58f, 0.44f, 0.3f, 0.16f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(" in ") + std::to_string(c.parts));
        Slicing s;
        auto& holder = s.h.Make<ScriptableSlicingFractionsHolder>("lesson/shapes");
        holder.shapes.push_back(
            {s.h.Picture(c.name), s.h.Picture(std::string(c.name) + "_fill"), c.parts, c.way, "Cut it up."});
        // A second holder with another picture, a different number of parts and no hint, so that
        // playing it by mistake would fail the checks on name and hint.
        auto& other = s.h.Make<ScriptableSlicingFractionsHolder>("scene/shapes");
        other.shapes.push_back({s.h.Picture("other"), s.h.Picture("other_fill"), 4, SliceWay::Round, ""});
        auto& flow = s.h.Make<ScriptableFlow>("lesson/flow");
        flow.nameOfScenesInFlow = {kScene};
        flow.contentOfScenesInFlow = {&holder};
        s.h.gm->SetSelectedFlow(&flow);
        Ref<Text> hint;
        s.Load({"rectangle-divider_obj", "rectangle-divider_obj"}, [&](SlicingFractionsGM& g) {
            g.shapesHolder = &other;  // what the scene holds; the flow's wins
            // Made in here because the label needs the canvas of the scene being built. It starts
            // with the scene's own wording, which the shape's hint has to replace.
            hint = &s.h.AddLabel(*s.h.canvas, "Hint", -300);
            hint->text = "Each tap takes away one quarter.";
            g.hintText = hint;
        });
        EXPECT_EQ(SlicingFractionsGM::PictureName(s.bg->sprite), c.name);
        EXPECT_EQ(s.fg->fillMethod, c.method);
        EXPECT_FLOAT_EQ(s.Fill(), c.start);
        EXPECT_EQ(hint->text, "Cut it up.");
        std::vector<float> fills = s.CutsUntilEmpty();
        ASSERT_EQ(fills.size(), c.cuts.size());
        for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], c.cuts[i], 1e-6) << i;
        // One shape, not the scene's two: the next tap ends the activity.
        ASSERT_TRUE(s.h.w.Tap(s.fg->node()));
        EXPECT_EQ(s.h.EndPanels(), 1);
    }
}

TEST(SlicingFractionsGM, RoundingToHundredthsGoesToTheEvenNeighbourHalfway) {
    // 0.125 is exact in binary, so 12.5 hundredths is a true tie and goes to the even 12, where
    // rounding half up would give 0.13. The next two are no ties: 75.6 goes to 76 and 75.4 to 75.
    EXPECT_FLOAT_EQ(SlicingFractionsGM::RoundToHundredths(0.125f), 0.12f);
    EXPECT_FLOAT_EQ(SlicingFractionsGM::RoundToHundredths(0.756f), 0.76f);
    EXPECT_FLOAT_EQ(SlicingFractionsGM::RoundToHundredths(0.754f), 0.75f);
    // A shape whose index has no picture leaves the background's sprite null, and asking for its
    // name then gives an empty string.
    EXPECT_EQ(SlicingFractionsGM::PictureName(nullptr), "");
}

}  // namespace
}  // namespace talvo::hands_on_test
