/*
 * Checks the story activity from choosing a story to showing the Fin panel. StoryScene builds the
 * labels and the framed picture, lets `fill` set the manager's lists, and keeps Refs for the tests
 * to read. Category and flow index pick a list and the repeat counter a story in it; the manager
 * then shows the story and hands its reading to the welcome panel. The timing tests move the
 * world's clock to see when the reading and Fin appear.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "presentation_world.h"

namespace talvo::presentation_test {
namespace {

constexpr const char* kScene = "Story";

using StoryList = std::vector<const ScriptableStoryItem*> StoryGM::*;
// Pairs each list with its name, which the first test also uses as the story's title, so the title
// on screen tells which list was read.
const std::pair<const char*, StoryList> kLists[] = {
    {"eng_2", &StoryGM::eng_2},     {"eng_43", &StoryGM::eng_43},   {"eng_44", &StoryGM::eng_44},
    {"eng_54", &StoryGM::eng_54},   {"eng_64", &StoryGM::eng_64},   {"sci_6", &StoryGM::sci_6},
    {"math_24", &StoryGM::math_24}, {"math_54", &StoryGM::math_54},
};

/// A story scene: a picture frame with the picture, the heading, title and body labels, and
/// the manager, whose lists `fill` sets before the scene starts.
struct StoryScene {
    PresentationWorld m;
    Ref<StoryGM> gm;
    Ref<Node> frame;
    Ref<Image> picture;
    Ref<Text> heading;
    Ref<Text> title;
    Ref<Text> content;

    // Science with flow index 6 leads to sci_6, the list that tests with a default scene fill.
    explicit StoryScene(const std::string& category = "science", int flowIndex = 6)
        : m(category, flowIndex) {}

    void Load(const std::function<void(StoryGM&)>& fill, int counter = 0, const std::string& scene = kScene) {
        m.Load(
            scene,
            [this, fill](Node& canvas) {
                // The picture sits in a node of its own, so a test can tell whether the whole
                // frame was hidden and not just the image.
                Node& frameNode = m.w->CreateNode("PictureFrame", &canvas);
                frame = &frameNode;
                picture = &m.AddPicture(frameNode, "Picture");
                heading = &m.AddLabel(canvas, "StoryTimeTitle", 400);
                heading->text = "Story time";
                title = &m.AddLabel(canvas, "Title", 300);
                content = &m.AddLabel(canvas, "Content", -200);
                Node& activity = m.w->CreateNode("Activity", &canvas);
                auto& story = activity.AddComponent<StoryGM>();
                story.storyImage = picture.get();
                story.storyTitle = title.get();
                story.storyContent = content.get();
                story.storyTimeTitle = heading.get();
                // Called after the labels and picture are wired, so the lists are in place before
                // the manager starts.
                fill(story);
                gm = &story;
            },
            counter);
    }
};

TEST(StoryGM, CategoryAndFlowIndexChooseTheListAndEnglishTwoHidesTheHeading) {
    struct Case {
        const char* category;
        int flowIndex;
        const char* story;  // the title of the one story of the list the table names
        bool headingShown;
    };
    // English 7 falls back to eng_2 but keeps the heading, so hiding it depends on flow index 2
    // and not on the list shown. Science reads sci_6 for 3, 6 and 99 alike, and math 2 falls back
    // to math_54.
    const Case cases[] = {
        {"english", 2, "eng_2", false},  {"english", 7, "eng_2", true},   {"english", 43, "eng_43", true},
        {"english", 44, "eng_44", true}, {"english", 54, "eng_54", true}, {"english", 64, "eng_64", true},
        {"science", 6, "sci_6", true},   {"science", 3, "sci_6", true},   {"science", 99, "sci_6", true},
        {"math", 24, "math_24", true},   {"math", 54, "math_54", true},   {"math", 2, "math_54", true},
    };
    for (const Case& c : cases) {
        StoryScene s(c.category, c.flowIndex);
        s.Load([&](StoryGM& g) {
            for (const auto& [name, list] : kLists) g.*list = {s.m.Story(name, "Once.", s.m.Clip(1))};
        });
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.flowIndex));
        EXPECT_EQ(s.title->text, c.story);
        EXPECT_EQ(s.heading->node().activeSelf(), c.headingShown);
        EXPECT_EQ(s.m.Errors(), 0);
    }
}

TEST(StoryGM, TheRepeatCounterPicksTheStoryItself) {
    StoryScene s("english", 43);
    // The counter of 1 is a position from zero, so it picks the second story.
    s.Load([&](StoryGM& g) { g.eng_43 = {s.m.Story("First"), s.m.Story("Second")}; }, 1);
    EXPECT_EQ(s.title->text, "Second");
}

TEST(StoryGM, ShowsTitleBodyWithLineBreaksAndPictureAndHandsTheReadingToTheWelcomePanel) {
    StoryScene s;
    const AudioClip* reading = s.m.Clip(3);
    // The doubled backslashes put a backslash and a letter into the record, as two characters. The
    // label must show a real line break and a real tab in their place.
    const ScriptableStoryItem* story = s.m.Story("The Seed", "It sleeps.\\nIt grows.\\tThe end.", reading);
    s.Load([&](StoryGM& g) { g.sci_6 = {story}; });

    EXPECT_EQ(s.content->text, "It sleeps.\nIt grows.\tThe end.");
    EXPECT_EQ(s.picture->sprite, story->scriptableImageAssets[0]->imageAsset);
    EXPECT_TRUE(s.frame->activeSelf());
    EXPECT_EQ(s.gm->storyVO, reading);
    EXPECT_EQ(s.m.welcome->questionVO, reading);
    EXPECT_FALSE(s.m.fin->activeSelf());
    EXPECT_EQ(s.m.Errors(), 0);
}

TEST(StoryGM, AStoryWithoutPictureHidesTheWholeFrame) {
    StoryScene s;
    s.Load([&](StoryGM& g) { g.sci_6 = {s.m.Story("Bare", "Text.", s.m.Clip(1), WithPicture::No)}; });
    EXPECT_FALSE(s.frame->activeSelf());
    EXPECT_EQ(s.title->text, "Bare");
    EXPECT_EQ(s.m.Errors(), 0);
}

TEST(StoryGM, FinShowsFiveSecondsAfterTheStartWithoutPlay) {
    StoryScene s;
    s.Load([&](StoryGM& g) { g.sci_6 = {s.m.Story("Long", "Text.", s.m.Clip(30))}; });
    // The 30-second clip is far longer than the delay, so Fin cannot be waiting for a reading to
    // end. The two checks stand 0.1 s before the delay and at it.
    s.m.w.Advance(StoryGM::kFinButtonDelay - 0.1);
    EXPECT_FALSE(s.m.fin->activeSelf());
    s.m.w.Advance(0.1);
    EXPECT_TRUE(s.m.fin->activeSelf());
    EXPECT_TRUE(s.m.Sounding(2).empty()) << "nobody pressed play";
}

TEST(StoryGM, StartGameModeReadsAfterOneSecondAndShowsFinAfterTheReading) {
    StoryScene s;
    const AudioClip* reading = s.m.Clip(2);
    s.Load([&](StoryGM& g) { g.sci_6 = {s.m.Story("Short", "Text.", reading)}; });
    s.gm->StartGameMode();
    // Silent at 0.9 s and sounding at 1.1 s, which brackets the one-second wait.
    s.m.w.Advance(0.9);
    EXPECT_TRUE(s.m.Sounding(2).empty());
    s.m.w.Advance(0.2);
    EXPECT_EQ(s.m.Sounding(2), std::vector<const AudioClip*>{reading});
    // The reading runs from about 1 s to 3 s, so Fin is due at 3 s plus kAfterReading. This stops
    // 0.2 s short of that, and the next 0.3 s passes it by 0.1 s.
    s.m.w.Advance(2.0 + StoryGM::kAfterReading - 0.3);  // about 3.9 s after play
    EXPECT_FALSE(s.m.fin->activeSelf());
    s.m.w.Advance(0.3);
    EXPECT_TRUE(s.m.fin->activeSelf()) << "before the 5 s rule would show it";
}

TEST(StoryGM, MissingPiecesAreLoggedAndTheRestIsShown) {
    StoryScene s;
    // Title, text and clip are left out, but the builder still adds a picture by default.
    s.Load([&](StoryGM& g) { g.sci_6 = {s.m.Story("", "", nullptr)}; });
    EXPECT_TRUE(s.m.LogContains("Missing a TITLE, eh?"));
    EXPECT_TRUE(s.m.LogContains("Missing a TEXT, eh?"));
    EXPECT_TRUE(s.m.LogContains("Missing a VO, eh?"));
    EXPECT_TRUE(s.frame->activeSelf()) << "the picture is still shown";
    EXPECT_EQ(s.m.welcome->questionVO, nullptr);
    s.gm->StartGameMode();  // nothing to read
    // With no clip there is no end of reading to wait for, so Fin has to come from the delay
    // counted from the start.
    s.m.w.Advance(StoryGM::kFinButtonDelay);
    EXPECT_TRUE(s.m.Sounding(2).empty());
    EXPECT_TRUE(s.m.fin->activeSelf());
}

TEST(StoryGM, AListShorterThanTheCounterOrAnUnknownCategoryStillLetsTheLearnerLeave) {
    struct Case {
        const char* category;
        int counter;
        const char* line;
    };
    // The science list holds one story, so position 2 is past its end. "Math" differs from the
    // known "math" in its capital letter alone, so category names must match exactly.
    for (const Case& c :
         {Case{"science", 2, "sci_6 has no content holder at 2"}, Case{"Math", 0, "Missing category"}}) {
        StoryScene s(c.category, 6);
        s.Load([&](StoryGM& g) { g.sci_6 = {s.m.Story("Only")}; }, c.counter);
        SCOPED_TRACE(c.category);
        EXPECT_TRUE(s.m.LogContains(c.line));
        EXPECT_EQ(s.title->text, "");
        // Fin must come up even though no story was chosen; otherwise the learner would be stuck
        // in the scene.
        s.m.w.Advance(StoryGM::kFinButtonDelay);
        EXPECT_TRUE(s.m.fin->activeSelf());
    }
}

}  // namespace
}  // namespace talvo::presentation_test
