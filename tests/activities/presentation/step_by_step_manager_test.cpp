/*
 * Plays the step-by-step activity through its manager and checks what the learner would see and
 * hear: caption, picture, sounding clip, progress dots and the Fin panel. StepScene builds the
 * canvas and wires the manager, and a test's fill function then supplies the sequences. After
 * Load, the tests page with NextStep and PrevStep, in places run a frame, and read the result from
 * the scene's Refs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "presentation_world.h"

namespace talvo::presentation_test {
namespace {

constexpr const char* kScene = "StepByStep";

/// A step-by-step scene: the picture, the caption, a dot row with a dot to copy (under a
/// hidden holder, as authored scenes keep it) and the manager.
struct StepScene {
    // Declared first, so it exists before the constructor takes the two pictures from it and is
    // destroyed after the Refs below.
    PresentationWorld m;
    Ref<StepByStepManager> gm;
    Ref<Image> picture;
    Ref<Text> caption;
    Ref<Node> dots;
    const Sprite* current = nullptr;
    const Sprite* other = nullptr;

    // The defaults, science and 6, make the manager read stepByStepItemsScience_6, which is why
    // many tests fill just that field.
    explicit StepScene(const std::string& category = "science", int flowIndex = 6) : m(category, flowIndex) {
        current = m.Picture("dot_current");
        other = m.Picture("dot_other");
    }

    // The scene builder holds its own copy of `fill` but just the address of this StepScene, so
    // the scene object must stay where it is. `counter` is the repeat count that picks a position
    // in the fields that are lists.
    void Load(const std::function<void(StepByStepManager&)>& fill, int counter = 0) {
        m.Load(
            kScene,
            [this, fill](Node& canvas) {
                picture = &m.AddPicture(canvas, "Picture");
                caption = &m.AddLabel(canvas, "Caption", -300);
                dots = &m.w->CreateNode("ProgressDots", &canvas);
                Node& prototypes = m.w->CreateNode("Prototypes", &canvas);
                // Hiding the holder and not the dot leaves the dot's own flag alone, so a copy
                // placed under the visible row can show at once.
                prototypes.SetActive(false);
                Node& dot = m.w->CreateNode("Dot", &prototypes);
                dot.AddComponent<Image>().sprite = other;
                // An odd scale on purpose: a copy that simply kept it would read 2, where the dots
                // test expects 1.
                dot.rect().localScale = {2, 2, 1};
                Node& activity = m.w->CreateNode("Activity", &canvas);
                auto& steps = activity.AddComponent<StepByStepManager>();
                steps.progressDotsParent = dots.get();
                steps.progressDots = &dot;
                steps.progressSprites = {current, other};
                steps.assetImage = picture.get();
                steps.assetText = caption.get();
                // Runs after the default wiring, so a test can replace any of it, as the one that
                // sets progressDots to null does.
                fill(steps);
                gm = &steps;
            },
            counter);
    }
    /// Which dot shows the current-step picture, or -1; and how many dots there are.
    std::pair<int, std::size_t> MarkedDot() const {
        // A later match overwrites an earlier one, so the highest marked position is returned.
        // Pictures other, current, other give {1, 3}; an empty row gives {-1, 0}.
        int marked = -1;
        for (std::size_t i = 0; i < dots->ChildCount(); ++i)
            if (dots->Child(i)->GetComponent<Image>()->sprite == current) marked = static_cast<int>(i);
        return {marked, dots->ChildCount()};
    }
};

TEST(StepByStepManager, PagesForwardToTheEndThenShowsFinAndStaysOnTheLastStep) {
    StepScene s;
    const AudioClip* clips[] = {s.m.Clip(1), s.m.Clip(1.5), s.m.Clip(2)};
    const ScriptableImageAssets* steps[] = {s.m.Asset("One", clips[0]), s.m.Asset("Two", clips[1]),
                                            s.m.Asset("Three", clips[2])};
    s.Load([&](StepByStepManager& g) {
        g.stepByStepItemsScience_6 = s.m.Steps("three", {steps[0], steps[1], steps[2]});
    });

    EXPECT_EQ(s.caption->text, "One");
    EXPECT_EQ(s.picture->sprite, steps[0]->imageAsset);
    EXPECT_EQ(s.m.welcome->questionVO, clips[0]) << "the first step is spoken after play";
    // Loading hands the first clip to the welcome panel and starts no sound; sound begins with
    // paging.
    EXPECT_TRUE(s.m.Sounding(2).empty());
    EXPECT_EQ(s.MarkedDot(), (std::pair<int, std::size_t>{0, 3}));

    // Two calls lead from index 0 to index 2, the last step. Fin must still be hidden there:
    // reaching the last step is not enough, it takes one more call to NextStep.
    for (int step = 1; step <= 2; ++step) {
        s.gm->NextStep();
        s.m.w.Step();
        EXPECT_EQ(s.caption->text, steps[step]->objectName[0]);
        EXPECT_EQ(s.picture->sprite, steps[step]->imageAsset);
        EXPECT_EQ(s.m.Sounding(2), std::vector<const AudioClip*>{clips[step]}) << "each page cuts the last";
        EXPECT_FALSE(s.m.fin->activeSelf());
        EXPECT_EQ(s.MarkedDot(), (std::pair<int, std::size_t>{step, 3}));
    }
    s.gm->NextStep();
    s.m.w.Step();
    EXPECT_TRUE(s.m.fin->activeSelf());
    // The index must not move on to 3. Because it stays at 2, the PrevStep below lands on "Two"
    // and not on "Three" again.
    EXPECT_EQ(s.gm->currentStepIndex, 2);
    EXPECT_EQ(s.caption->text, "Three");
    EXPECT_EQ(s.MarkedDot(), (std::pair<int, std::size_t>{2, 3})) << "the dots still mark step 3";

    s.gm->PrevStep();
    s.m.w.Step();
    EXPECT_EQ(s.caption->text, "Two") << "paging back still works after the end";
    EXPECT_TRUE(s.m.fin->activeSelf()) << "and Fin stays";
    EXPECT_EQ(s.MarkedDot(), (std::pair<int, std::size_t>{1, 3}));
}

TEST(StepByStepManager, BackOnTheFirstStepStaysThereAndPlaysNothing) {
    StepScene s;
    s.Load([&](StepByStepManager& g) {
        g.stepByStepItemsScience_6 =
            s.m.Steps("two", {s.m.Asset("One", s.m.Clip(1)), s.m.Asset("Two", s.m.Clip(1))});
    });
    s.gm->PrevStep();
    s.m.w.Step();
    EXPECT_EQ(s.gm->currentStepIndex, 0);
    EXPECT_EQ(s.caption->text, "One");
    EXPECT_TRUE(s.m.Sounding(2).empty());
    // No frame is run before the check, so the caption has to change within the NextStep call
    // itself.
    s.gm->NextStep();
    EXPECT_EQ(s.caption->text, "Two") << "one step back at the start did not leave the index below 0";
}

TEST(StepByStepManager, TheDotsAreMadeOnceOnePerStepAsCopiesAtScaleOne) {
    StepScene s;
    s.Load([&](StepByStepManager& g) {
        g.stepByStepItemsScience_6 =
            s.m.Steps("four", {s.m.Asset("A"), s.m.Asset("B"), s.m.Asset("C"), s.m.Asset("D")});
    });
    ASSERT_EQ(s.gm->progressDotsList.size(), 4u);
    // Six calls are more than four steps need: three reach index 3 and three more push against the
    // end, then the same happens backwards down to 0. Dots made anew on paging or on hitting an
    // end would raise the counts below.
    for (int i = 0; i < 6; ++i) s.gm->NextStep();
    for (int i = 0; i < 6; ++i) s.gm->PrevStep();
    s.m.w.Step();
    EXPECT_EQ(s.dots->ChildCount(), 4u);
    EXPECT_EQ(s.gm->progressDotsList.size(), 4u);
    for (auto& dot : s.gm->progressDotsList) {
        ASSERT_TRUE(dot);
        EXPECT_TRUE(dot->activeInHierarchy());
        EXPECT_EQ(dot->rect().localScale.x, 1);
    }
    EXPECT_EQ(s.MarkedDot(), (std::pair<int, std::size_t>{0, 4}));
}

TEST(StepByStepManager, AStepWithoutClipKeepsTheClipBeforeAndLogsWhatIsMissing) {
    StepScene s;
    const AudioClip* first = s.m.Clip(1);
    s.Load([&](StepByStepManager& g) {
        // The second asset has an empty name, no clip and no picture, so one page turn must log
        // three gaps.
        g.stepByStepItemsScience_6 =
            s.m.Steps("gaps", {s.m.Asset("One", first), s.m.Asset("", nullptr, WithPicture::No)});
    });
    s.gm->NextStep();
    s.m.w.Step();
    // The manager's clip is replaced just when the new step has one. Nothing sounds after loading,
    // so the first clip heard here was started by paging to the second step.
    EXPECT_EQ(s.gm->assetVO, first);
    EXPECT_EQ(s.m.Sounding(2), std::vector<const AudioClip*>{first});
    EXPECT_TRUE(s.m.LogContains("Missing Asset Image"));
    EXPECT_TRUE(s.m.LogContains("Missing Asset Text"));
    // The two spaces are part of the logged text and must match it.
    EXPECT_TRUE(s.m.LogContains("Missing Asset  VO"));
    EXPECT_EQ(s.MarkedDot().first, 1);
}

TEST(StepByStepManager, CategoryFlowIndexAndCounterChooseTheSequence) {
    using One = const ScriptableStepByStepItems* StepByStepManager::*;
    using PerAppearance = std::vector<const ScriptableStepByStepItems*> StepByStepManager::*;
    // Fields holding a single sequence, paired with their names. The name becomes the caption of
    // the field's one step, so the caption on screen tells which field was read.
    const std::pair<const char*, One> ones[] = {
        {"stepByStepItemsScience_3", &StepByStepManager::stepByStepItemsScience_3},
        {"stepByStepItemsScience_5", &StepByStepManager::stepByStepItemsScience_5},
        {"stepByStepItemsScience_6", &StepByStepManager::stepByStepItemsScience_6},
        {"stepByStepItemsScience_63", &StepByStepManager::stepByStepItemsScience_63},
        {"stepByStepItemsEng_1", &StepByStepManager::stepByStepItemsEng_1},
        {"stepByStepItemsEng_44", &StepByStepManager::stepByStepItemsEng_44},
        {"stepByStepItemsMath_13", &StepByStepManager::stepByStepItemsMath_13},
        {"stepByStepItemsMath_14", &StepByStepManager::stepByStepItemsMath_14},
        {"stepByStepItemsMath_23", &StepByStepManager::stepByStepItemsMath_23},
        {"stepByStepItemsMath_44", &StepByStepManager::stepByStepItemsMath_44},
    };
    // Fields holding one sequence per appearance, where the repeat counter is the position in the
    // list.
    const std::pair<const char*, PerAppearance> lists[] = {
        {"stepByStepItemsEng_43", &StepByStepManager::stepByStepItemsEng_43},
        {"stepByStepItemsMath_24", &StepByStepManager::stepByStepItemsMath_24},
        {"stepByStepItemsMath_54", &StepByStepManager::stepByStepItemsMath_54},
    };
    struct Case {
        const char* category;
        int flowIndex;
        int counter;
        std::string caption;  // field name, and "/n" for the sequence at position n of a list
    };
    // Some rows check fallbacks: math 2 reads the same field as math 13, english 2 reads
    // stepByStepItemsEng_1, and science 5 and 7 read stepByStepItemsScience_6. The field
    // stepByStepItemsScience_5 belongs to flow index 54, not 5. Rows with counter 1 and a
    // single-sequence field show that the counter does not matter there.
    const Case cases[] = {
        {"math", 14, 1, "stepByStepItemsMath_14"},      {"math", 23, 0, "stepByStepItemsMath_23"},
        {"math", 24, 1, "stepByStepItemsMath_24/1"},    {"math", 44, 0, "stepByStepItemsMath_44"},
        {"math", 54, 1, "stepByStepItemsMath_54/1"},    {"math", 13, 0, "stepByStepItemsMath_13"},
        {"math", 2, 1, "stepByStepItemsMath_13"},       {"science", 3, 1, "stepByStepItemsScience_3"},
        {"science", 54, 0, "stepByStepItemsScience_5"}, {"science", 63, 0, "stepByStepItemsScience_63"},
        {"science", 7, 1, "stepByStepItemsScience_6"},  {"science", 5, 0, "stepByStepItemsScience_6"},
        {"english", 43, 1, "stepByStepItemsEng_43/1"},  {"english", 43, 0, "stepByStepItemsEng_43/0"},
        {"english", 44, 0, "stepByStepItemsEng_44"},    {"english", 2, 1, "stepByStepItemsEng_1"},
    };
    for (const Case& c : cases) {
        StepScene s(c.category, c.flowIndex);
        s.Load(
            [&](StepByStepManager& g) {
                // Every field in both tables is filled in every case, so a wrong choice shows up
                // as another field's name and not as an empty caption.
                for (const auto& [name, field] : ones)
                    g.*field = s.m.Steps(name, {s.m.Asset(name, s.m.Clip(1))});
                for (const auto& [name, field] : lists)
                    for (int n = 0; n < 2; ++n) {
                        // Position 1 of stepByStepItemsEng_43 gets the caption
                        // "stepByStepItemsEng_43/1", which the case with counter 1 expects.
                        std::string caption = std::string(name) + "/" + std::to_string(n);
                        (g.*field).push_back(s.m.Steps(caption, {s.m.Asset(caption, s.m.Clip(1))}));
                    }
            },
            c.counter);
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.flowIndex));
        EXPECT_EQ(s.caption->text, c.caption);
        EXPECT_EQ(s.m.Errors(), 0);
    }
}

TEST(StepByStepManager, WithoutStepsNothingIsReadAndForwardStillShowsFin) {
    struct Case {
        const char* category;
        int flowIndex;
        int counter;
    };
    // An empty sequence, a list shorter than the counter, a field left unset.
    for (const Case& c : {Case{"science", 6, 0}, Case{"english", 43, 3}, Case{"math", 14, 0}}) {
        StepScene s(c.category, c.flowIndex);
        s.Load(
            [&](StepByStepManager& g) {
                // Science 6 picks this empty sequence, and english 43 asks for position 3 of a
                // list whose last position is 0. Nothing sets stepByStepItemsMath_14, so math 14
                // finds no sequence.
                g.stepByStepItemsScience_6 = s.m.Steps("empty", {});
                g.stepByStepItemsEng_43 = {s.m.Steps("one", {s.m.Asset("One")})};
            },
            c.counter);
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.flowIndex));
        EXPECT_GE(s.m.Errors(), 1) << "one clear line says what is missing";
        EXPECT_EQ(s.dots->ChildCount(), 0u);
        // With no steps, going back must not take the index below 0, and going forward must count
        // as being past the end, so the learner can still reach Fin.
        s.gm->PrevStep();
        s.gm->NextStep();
        EXPECT_TRUE(s.m.fin->activeSelf());
        EXPECT_EQ(s.gm->currentStepIndex, 0);
    }
}

TEST(StepByStepManager, WithoutADotToCopyTheStepsStillPageAndTheGapIsSaidOnce) {
    StepScene s;
    s.Load([&](StepByStepManager& g) {
        g.progressDots = nullptr;
        g.stepByStepItemsScience_6 =
            s.m.Steps("two", {s.m.Asset("One", s.m.Clip(1)), s.m.Asset("Two", s.m.Clip(1))});
    });
    s.gm->NextStep();
    s.gm->PrevStep();
    s.gm->NextStep();
    EXPECT_EQ(s.caption->text, "Two");
    // Loading and three page turns all happen without a dot to copy, yet the line may stand in the
    // log once, not once per page.
    EXPECT_EQ(s.m.w.log().Count("StepByStep: no progress dot or no place for the dots"), 1);
    EXPECT_EQ(s.dots->ChildCount(), 0u);
}

}  // namespace
}  // namespace talvo::presentation_test
