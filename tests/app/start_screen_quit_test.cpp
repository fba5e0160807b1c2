// The demo pack's start screen by keyboard, Escape and one switch: Tab and the scan start on
// Play and reach the quit last, and no single press quits: the key (or the switch) must be held
// as a finger is, and letting go early does nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/walkthrough/learner.h"
#include "platform/app/application.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"
#include "scripting/pack_run.h"
#include "scripting/script.h"
#include "scripting/script_runner.h"
#include "scripting/session_recorder.h"
#include "support/bound_methods.h"

namespace talvo {
namespace {

const std::string kPack = std::string(TALVO_SOURCE_DIR) + "/content/demo";

struct StartScreen {
    PackRun run;
    World* w = nullptr;
    Learner* learner = nullptr;
    std::unique_ptr<Learner> owned;

    explicit StartScreen(Learner::Input input) {
        PackRunOptions options;
        options.seed = 3;
        std::string error;
        EXPECT_TRUE(run.Load(kPack, options, error)) << error;
        w = &run.world();
        w->SetScreenSize({1920, 1080});
        owned = std::make_unique<Learner>(*w);
        learner = owned.get();
        learner->SetInput(input);
        w->scenes().LoadAsync("StartScreen");
        EXPECT_TRUE(learner->WaitScene("StartScreen"));
        learner->Step(30);  // the loading cover has gone
    }
    FocusSystem& focus() { return w->System<FocusSystem>(); }
    EventSystem& events() { return w->System<EventSystem>(); }
    Node* Named(const char* name) { return learner->Named(name); }
    void Seconds(double s) { learner->Step(static_cast<int>(s / Learner::kFrame + 0.5)); }
    bool Quit() { return w->app().QuitRequested(); }
};

TEST(StartScreenQuit, TabAndTheScanStartOnPlayAndReachTheQuitLast) {
    {
        StartScreen s(Learner::Input::Keyboard);
        std::vector<Node*> order = s.focus().Candidates();
        ASSERT_GE(order.size(), 2u);
        EXPECT_EQ(order.front(), s.Named("StartButton"));
        EXPECT_EQ(order.back(), s.Named("QuitButton"));
        s.events().KeyDown(Key::Tab);
        s.events().KeyUp(Key::Tab);
        s.learner->Step();
        EXPECT_EQ(s.focus().focused(), s.Named("StartButton"));
    }
    StartScreen s(Learner::Input::Switch);
    std::vector<Node*> visits;
    for (int frame = 0; frame < 600 && visits.size() < 4; ++frame) {
        Node* now = s.focus().focused();
        if (now && (visits.empty() || visits.back() != now)) visits.push_back(now);
        s.learner->Step();
    }
    const std::size_t round = s.focus().Candidates().size();
    ASSERT_GE(visits.size(), round + 1);
    EXPECT_EQ(visits.front(), s.Named("StartButton"));
    EXPECT_EQ(visits[round - 1], s.Named("QuitButton"));
    EXPECT_EQ(visits[round], s.Named("StartButton"));
}

TEST(StartScreenQuit, NoSinglePressQuitsAndAHeldOneDoes) {
    struct Case {
        const char* what;
        Learner::Input input;
        Key key;
        bool focusQuit;  // Tab (or the scan) brings the focus to the quit first
    };
    const Case cases[] = {
        {"Enter on the quit", Learner::Input::Keyboard, Key::Enter, true},
        {"Space on the quit", Learner::Input::Keyboard, Key::Space, true},
        {"Escape anywhere", Learner::Input::Keyboard, Key::Escape, false},
        {"the switch on the quit", Learner::Input::Switch, Key::Other, true},
        {"the switch's Enter on the quit", Learner::Input::Switch, Key::Enter, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartScreen s(c.input);
        Node* quit = s.Named("QuitButton");
        ASSERT_NE(quit, nullptr);
        auto bringFocus = [&] {
            if (!c.focusQuit) return true;
            if (c.input == Learner::Input::Switch)
                return s.learner->WaitFor([&] { return s.focus().focused() == quit; }, 10);
            for (int i = 0; i < 5 && s.focus().focused() != quit; ++i) {
                s.events().KeyDown(Key::Tab);
                s.events().KeyUp(Key::Tab);
                s.learner->Step();
            }
            return s.focus().focused() == quit;
        };
        // One press, down and up, then a long wait.
        ASSERT_TRUE(bringFocus());
        s.events().KeyDown(c.key);
        s.events().KeyUp(c.key);
        s.Seconds(3);
        EXPECT_FALSE(s.Quit());
        // Held for 1 s and let go.
        ASSERT_TRUE(bringFocus());
        s.events().KeyDown(c.key);
        s.Seconds(1);
        s.events().KeyUp(c.key);
        s.Seconds(2);
        EXPECT_FALSE(s.Quit());
        // Held until the ring is full: the scan keeps still meanwhile.
        ASSERT_TRUE(bringFocus());
        s.events().KeyDown(c.key);
        s.Seconds(1.7);
        EXPECT_TRUE(s.Quit());
        EXPECT_EQ(s.focus().focused(), quit);
        s.events().KeyUp(c.key);
    }
}

// A learner who quits by holding Enter on the quit is recorded holding it (a key let go early
// too), and the recording replays to the same quit, where a tap would not quit.
TEST(StartScreenQuit, ARecordedKeyHoldReplaysToTheQuit) {
    PackRun played;
    PackRunOptions options;
    options.seed = 3;
    std::string error;
    ASSERT_TRUE(played.Load(kPack, options, error)) << error;
    World& w = played.world();
    w.SetScreenSize({1920, 1080});
    SessionRecorder recorder(w);
    recorder.Begin(3, "StartScreen");
    w.scenes().LoadAsync("StartScreen");
    auto frames = [&](int n) {
        for (int i = 0; i < n && !w.app().QuitRequested(); ++i) {
            w.Step(Learner::kFrame);
            recorder.FrameStepped();
        }
    };
    auto& events = w.System<EventSystem>();
    auto down = [&](Key key) {
        recorder.KeyDown(key, KeyModifiers::None);
        events.KeyDown(key);
    };
    auto up = [&](Key key) {
        recorder.KeyUp(key);
        events.KeyUp(key);
    };
    frames(150);  // the scene is in and its loading cover gone
    ASSERT_EQ(w.activeScene().name(), "StartScreen");
    Node* quit = nullptr;
    w.ForEachLiveNode([&](Node& n) {
        if (n.name() == "QuitButton") quit = &n;
        return quit != nullptr;
    });
    ASSERT_NE(quit, nullptr);
    for (int i = 0; i < 5 && w.System<FocusSystem>().focused() != quit; ++i) {
        down(Key::Tab);
        frames(2);
        up(Key::Tab);
        frames(10);
    }
    ASSERT_EQ(w.System<FocusSystem>().focused(), quit);
    down(Key::Enter);
    frames(60);
    up(Key::Enter);
    frames(60);
    ASSERT_FALSE(w.app().QuitRequested());
    down(Key::Enter);  // held until the game quits, so its key up never comes
    frames(200);
    ASSERT_TRUE(w.app().QuitRequested());
    std::string script = recorder.Finish();
    EXPECT_NE(script.find("\nkey tab\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nhold-key enter 1\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nhold-key enter 1.5"), std::string::npos) << script;
    EXPECT_NE(script.find("\nwait-until quit within "), std::string::npos) << script;

    PackRun replayed;
    ASSERT_TRUE(replayed.Load(kPack, options, error)) << error;
    replayed.world().SetScreenSize({1920, 1080});
    ScriptHooks hooks;
    replayed.FillGameHooks(hooks);
    ScriptRunner runner(replayed.world(), hooks);
    ScriptResult result = runner.Run(Script::Parse(script, "recorded.script"), replayed.firstScene());
    for (auto& f : result.failures) ADD_FAILURE() << f << "\n" << script;
    EXPECT_EQ(result.failed, 0);
    EXPECT_TRUE(replayed.world().app().QuitRequested());
}

// Quitting in any scene of the pack is bound to a HoldButton's onHold only, so no other control
// (the navigation bar's included) quits on one press.
TEST(StartScreenQuit, EveryQuitOfThePackAsksForAHold) {
    int quits = 0;
    for (const char* folder : {"scenes", "templates"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kPack + "/" + folder)) {
            if (entry.path().extension() != ".json") continue;
            SCOPED_TRACE(entry.path().string());
            for (const BoundMethod& bound : BoundMethods(entry.path()))
                if (bound.method == "ExitGame" || bound.method == "ExitApplication") {
                    ++quits;
                    EXPECT_TRUE(bound.inHold) << bound.method << " is bound outside a HoldButton's onHold";
                }
        }
    EXPECT_GE(quits, 1);  // the start screen's
}

}  // namespace
}  // namespace talvo
