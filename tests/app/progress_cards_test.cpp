// A topic finished by pointer, by keyboard and by one switch is marked on its card (the
// finished picture in the card's corner, "finished" spoken after its name) at every window
// shape; a topic left half-way shows the started picture, and one never opened shows none.
// Cards on the topic screen's later pages are reached by the page buttons with the same input.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/walkthrough/activity_strategy.h"
#include "app/walkthrough/learner.h"
#include "authoring/content_store.h"
#include "content/flow.h"
#include "flow/card_handler.h"
#include "flow/topic_pages.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/save/save_service.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/image.h"
#include "scripting/pack_run.h"
#include "services/audio_manager.h"
#include "services/progress/progress_service.h"
#include "services/speak_on_focus.h"
#include "support/window_shapes.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// The three ids stand for the three marks: the test finishes the first topic, opens and leaves the
// second and never touches the third. Each id is both looked up in the pack's store and compared
// with the flow a card is bound to, so it must name a ScriptableFlow of content/demo that has a
// card on the science screen.
const char* kFinished = "flows/matching_animals_do";    // one matching scene
const char* kHalfWay = "flows/science_plants_animals";  // opened, then home
const char* kNever = "flows/science_the_moon";

// One body runs once for each way of input. Every run gets a folder of its own, so progress saved
// by one run cannot mark the cards of another.
class ProgressCards : public testing::TestWithParam<Learner::Input> {
  protected:
    void SetUp() override {
        std::string templ = (fs::path(testing::TempDir()) / "talvo_cards_XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, which is why it gets the string's
        // own buffer; `dir` is set only once the folder exists.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Finds a card by the flow it is bound to, skipping handlers that have none, and gives null when
// no card in the world matches. The tests hold this against the learner's search by title, so a
// card with the right words but the wrong topic fails.
Node* CardOf(World& w, const std::string& flow) {
    for (CardHandler* card : w.FindObjectsOfType<CardHandler>())
        if (card->BoundFlow() && card->BoundFlow()->id == flow) return &card->node();
    return nullptr;
}

// An empty rect is refused first, because a mark of no size would otherwise count as inside. Each
// edge may then stick out by half a unit for rounding: with an outer rect from 0 to 100, a left
// edge at -0.4 passes and one at -0.6 does not.
bool Within(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.width > 0 && inner.height > 0 && inner.x >= outer.x - kSlack &&
           inner.y >= outer.y - kSlack && inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The half-way topic comes before the finished one because the screen has to reopen on the page of
// the topic played last, which is checked before the marks are. All shapes are then tried in the
// same world, so the topics are played only once for each input.
TEST_P(ProgressCards, AFinishedTopicIsMarkedOnItsCardAtEveryShapeAndAHalfPlayedOneIsNot) {
    PackRun run;
    PackRunOptions options;
    options.seed = 7;
    std::string error;
    ASSERT_TRUE(run.Load(std::string(TALVO_SOURCE_DIR) + "/content/demo", options, error)) << error;
    World& w = run.world();
    // The store is swapped before any topic is opened, so all progress of this run lands in the
    // temporary folder.
    w.System<SaveService>().Use(std::make_unique<SaveStore>(&w.log(), (dir / "data").string()));
    w.SetScreenSize({1920, 1080});
    Learner learner(w);
    learner.SetInput(GetParam());
    w.scenes().LoadAsync("ScienceSelectionScreen");
    ASSERT_TRUE(learner.WaitScene("ScienceSelectionScreen"));

    // Half-way: the first activity opened, then home.
    const auto* halfWay = run.store().Find<ScriptableFlow>(kHalfWay);
    ASSERT_TRUE(halfWay);
    ASSERT_TRUE(learner.Tap(learner.CardTitled(halfWay->title), 30));
    ASSERT_TRUE(learner.WaitScene(halfWay->nameOfScenesInFlow.front()));
    learner.Step(30);
    ASSERT_TRUE(learner.Tap(learner.Named("PlayButton"), 30));
    // A scene without this panel gives null, which the wait below takes as already gone. Home is
    // tapped only once no welcome panel is active.
    Node* welcome = learner.Named("WelcomePanel");
    ASSERT_TRUE(learner.WaitFor([&] { return !welcome || !welcome->activeInHierarchy(); }, 20));
    ASSERT_TRUE(learner.Tap(learner.Named("HomeButton"), 30));
    ASSERT_TRUE(learner.WaitScene("ScienceSelectionScreen"));

    const auto* flow = run.store().Find<ScriptableFlow>(kFinished);
    ASSERT_TRUE(flow);
    ASSERT_TRUE(learner.Tap(learner.CardTitled(flow->title), 30));
    const std::string scene = flow->nameOfScenesInFlow.front();
    ASSERT_TRUE(learner.WaitScene(scene));
    learner.Step(2);
    // The strategy is picked by scene name, so the scene must have loaded first; a scene without
    // one stops the test here.
    const ActivityStrategy* strategy = ActivityStrategies::For(w, scene);
    ASSERT_TRUE(strategy);
    std::ifstream in(std::string(TALVO_SOURCE_DIR) + "/tools/lessons.json");
    nlohmann::json design = nlohmann::json::parse(in);
    // Play gives an empty string when the activity was completed, otherwise a text that this
    // comparison prints.
    ASSERT_EQ(strategy->Play(learner, Appearance{flow->id, 0, scene, design}), "");
    ASSERT_TRUE(learner.WaitScene("ScienceSelectionScreen", 10)) << "found " << learner.Scene();
    // Back on the page of the topic just played, a later one.
    learner.Step(2);
    auto* pages = w.FindFirstObjectOfType<TopicPages>();
    ASSERT_TRUE(pages);
    // Pages count from 0, so a screen that had fallen back to its first page would fail here.
    EXPECT_GT(pages->page(), 0);
    EXPECT_NE(CardOf(w, kFinished), nullptr) << "the screen opens on the finished topic's page";

    // The page is not reset between shapes: each round starts wherever the last card search left
    // it, and the search has to find its card from there.
    for (const window_shapes::Shape& shape : window_shapes::kAll) {
        SCOPED_TRACE(shape.name);
        w.SetScreenSize(shape.size);
        // The world runs on a little after the resize, so the rects read below belong to the new
        // shape.
        window_shapes::Step(w, 0.2);
        struct Case {
            const char* flow;
            TopicMark mark;
        };
        for (const Case& c : {Case{kFinished, TopicMark::Finished}, Case{kHalfWay, TopicMark::InProgress},
                              Case{kNever, TopicMark::NeverOpened}}) {
            SCOPED_TRACE(c.flow);
            // Cards on later pages too: reached through the page buttons by the same input.
            const auto* topic = run.store().Find<ScriptableFlow>(c.flow);
            ASSERT_TRUE(topic);
            Node* card = learner.CardTitled(topic->title);
            ASSERT_TRUE(card);
            ASSERT_EQ(card, CardOf(w, c.flow));
            auto* handler = card->GetComponent<CardHandler>();
            EXPECT_EQ(handler->mark(), c.mark);
            // A topic never opened must have no mark node at all; a hidden one would fail too.
            Node* mark = card->Find("ProgressMark");
            if (c.mark == TopicMark::NeverOpened) {
                EXPECT_EQ(mark, nullptr);
                continue;
            }
            ASSERT_TRUE(mark);
            Image* picture = mark->GetComponent<Image>();
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->sprite,
                      c.mark == TopicMark::Finished ? handler->finishedMark : handler->startedMark);
            // Without this, a card with one picture in both fields would pass the check above
            // whatever its mark.
            EXPECT_NE(handler->finishedMark, handler->startedMark);
            const Rect r = Canvas::ScreenRectOf(*mark);
            EXPECT_TRUE(Within(r, Canvas::ScreenRectOf(*card))) << "the mark leaves its card";
            EXPECT_TRUE(window_shapes::Inside(r, shape.size)) << "the mark leaves the window";
            auto* speak = card->GetComponent<SpeakOnFocus>();
            ASSERT_TRUE(speak);
            // A started topic must have no following clip, so only its name is spoken.
            EXPECT_EQ(speak->thenClip, c.mark == TopicMark::Finished ? handler->finishedClip : nullptr);
        }
    }
}

// The finished card says its name, then "finished" once the name is over (not over it).
TEST(ProgressCardsSpoken, AFinishedCardSaysFinishedAfterItsName) {
    // This test stands outside the parameterised suite, so it makes and removes its own folder.
    std::string templ = (fs::path(testing::TempDir()) / "talvo_cards_XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    PackRun run;
    PackRunOptions options;
    options.seed = 3;
    std::string error;
    ASSERT_TRUE(run.Load(std::string(TALVO_SOURCE_DIR) + "/content/demo", options, error)) << error;
    World& w = run.world();
    w.System<SaveService>().Use(std::make_unique<SaveStore>(&w.log(), (dir / "data").string()));
    const auto* flow = run.store().Find<ScriptableFlow>(kFinished);
    ASSERT_TRUE(flow);
    ProgressService& progress = w.System<ProgressService>();
    // Progress is entered straight into the service instead of being played. The order matters:
    // the last two calls name no topic, so they count for the one started first, and the scene is
    // loaded only afterwards so that its cards show the finished state.
    progress.TopicStarted(flow->id, flow->title, flow->gameCategory);
    progress.SceneEnded(flow->nameOfScenesInFlow.front());
    progress.TopicFinished();

    Learner learner(w);
    w.scenes().LoadAsync("ScienceSelectionScreen");
    ASSERT_TRUE(learner.WaitScene("ScienceSelectionScreen"));
    learner.Step(30);
    Node* card = learner.CardTitled(flow->title);
    ASSERT_TRUE(card);
    ASSERT_EQ(card, CardOf(w, flow->id));
    const AudioClip* name = card->GetComponent<SpeakOnFocus>()->clip;
    const AudioClip* finished = card->GetComponent<CardHandler>()->finishedClip;
    ASSERT_TRUE(name && finished);
    // Anything the screen is already saying is stopped, so the focus change below starts the name
    // from silence.
    AudioManager::instance->StopVOSFX();
    w.System<FocusSystem>().SetFocus(card);
    learner.Step(2);
    EXPECT_TRUE(Started(AudioManager::kVO, name));
    EXPECT_FALSE(Started(AudioManager::kVO, finished));
    // The clip's length in seconds becomes frames at 60 a second, with three to spare for the part
    // cut off by the cast and for the next clip to start. A name of 1.5 s gives 90 + 3 = 93 steps.
    learner.Step(static_cast<int>(name->length * 60) + 3);
    EXPECT_TRUE(Started(AudioManager::kVO, finished));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ProgressCards,
                         testing::Values(Learner::Input::Pointer, Learner::Input::Keyboard,
                                         Learner::Input::Switch),
                         [](const testing::TestParamInfo<Learner::Input>& info) {
                             // gtest needs a different name for each value. The last branch takes
                             // whatever is not Pointer or Keyboard, so a fourth input needs a
                             // branch of its own or it would be a second "Switch".
                             return info.param == Learner::Input::Pointer    ? std::string("Pointer")
                                    : info.param == Learner::Input::Keyboard ? std::string("Keyboard")
                                                                             : std::string("Switch");
                         });

}  // namespace
}  // namespace talvo
