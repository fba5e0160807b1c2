// A monkey on the demo pack: every scene started on its own, and every flow started from the game
// manager, gets a seeded stream of taps, short drags and navigation-bar presses, at random points
// and on random tappable nodes. What must hold throughout: no crash, the scene in play is one of
// the pack's, never two end panels at once, and no error line beyond the few that a scene started
// without its flow legitimately writes.
//
// TALVO_MONKEY_SECONDS sets the simulated seconds per run (a short run by default);
// TALVO_MONKEY_SEED moves every run's seed by that much, to look further than the fixed seeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "authoring/content_store.h"
#include "content/flow.h"
#include "flow/game_manager.h"
#include "flow/navigation_manager.h"
#include "platform/app/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "scripting/pack_run.h"

namespace talvo {
namespace {

const std::string kPack = std::string(TALVO_SOURCE_DIR) + "/content/demo";
constexpr double kFrame = 1.0 / 60.0;
constexpr double kDefaultSeconds = 2.5;

/// The error line a scene started on its own writes when the learner moves on from it: no flow
/// chose it, so there is no next scene.
const std::set<std::string> kNoFlowErrors = {"You are in DEBUG mode or NO SCREEN FLOW"};

double MonkeySeconds() {
    const char* value = std::getenv("TALVO_MONKEY_SECONDS");
    if (!value) return kDefaultSeconds;
    double seconds = std::atof(value);
    return seconds > 0 ? seconds : kDefaultSeconds;
}

std::uint32_t SeedOffset() {
    const char* value = std::getenv("TALVO_MONKEY_SEED");
    return value ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10)) : 0;
}

/// Where a broken rule was first seen.
struct Breach {
    bool seen = false;
    std::string what;
    double at = 0;
};

/// Feeds the event system random input and checks the rules after every frame. A patient monkey
/// leaves the scene's way out alone (the navigation bar and the "Fin" button) so that it stays
/// long enough to play an activity to its end panel.
class Monkey {
  public:
    Monkey(World& world, std::uint32_t seed, bool patient) : world_(world), rng_(seed), patient_(patient) {
        const auto& list = world.scenes().BuildList();
        scenes_.insert(list.begin(), list.end());
    }

    const Breach& breach() const { return breach_; }
    std::int64_t actions() const { return actions_; }
    const std::set<std::string>& visited() const { return visited_; }
    /// Frames that showed an end panel.
    std::int64_t panelFrames() const { return panelFrames_; }

    void Step() {
        world_.Step(kFrame);
        ++frames_;
        Check();
    }

    void Run(double seconds) {
        const auto end = frames_ + static_cast<std::int64_t>(seconds / kFrame);
        while (frames_ < end && !breach_.seen) {
            ++actions_;
            const std::uint32_t roll = Below(100);
            if (roll < 2 && !patient_)
                PressNavigationButton();
            else if (roll < 57)
                Tap(Point());
            else if (roll < 87)
                Drag(Point());
            else
                Idle(1 + Below(40));
        }
    }

  private:
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(rng_() % n); }
    float Unit() { return static_cast<float>(rng_() % 10001) / 10000.0f; }

    /// Half the time a random point on screen, half the time the centre of a random tappable node.
    Vec2 Point() {
        Vec2 at = AnyPoint();
        for (int tries = 0; patient_ && tries < 8; ++tries) {
            Node* front = world_.System<EventSystem>().HitTest(at);
            if (!front || !LeavesScene(*front)) break;
            at = AnyPoint();
        }
        return at;
    }
    Vec2 AnyPoint() {
        if (Below(2) == 0) {
            std::vector<Node*> targets;
            for (Graphic* g : world_.FindObjectsOfType<Graphic>())
                if (g->raycastTarget && g->node().activeInHierarchy()) targets.push_back(&g->node());
            if (!targets.empty()) return Canvas::ScreenPointOf(*targets[Below(targets.size())]);
        }
        const Vec2 size = world_.screenSize();
        return {Unit() * size.x, Unit() * size.y};
    }
    static bool LeavesScene(const Node& node) {
        for (const Node* n = &node; n; n = n->parent())
            if (n->tag() == "Fin" || n->GetComponent<NavigationManager>()) return true;
        return false;
    }

    void Idle(std::uint32_t frames) {
        for (std::uint32_t i = 0; i < frames && !breach_.seen; ++i) Step();
    }

    void Tap(Vec2 at) {
        auto& events = world_.System<EventSystem>();
        events.PointerDown(at);
        Idle(1 + Below(3));
        events.PointerUp(at);
        Idle(1 + Below(6));
    }

    /// Presses, moves up to 120 pixels in a few frames and releases where the move ended.
    void Drag(Vec2 from) {
        auto& events = world_.System<EventSystem>();
        const float angle = Unit() * 6.2831853f;
        const float length = 5 + Unit() * 115;
        const int steps = 2 + static_cast<int>(Below(6));
        events.PointerDown(from);
        Idle(1);
        Vec2 at = from;
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            at = {from.x + std::cos(angle) * length * t, from.y + std::sin(angle) * length * t};
            events.PointerMove(at);
            Idle(1);
        }
        events.PointerUp(at);
        Idle(1 + Below(6));
    }

    /// A tap on one of the active navigation bar's buttons (whatever is in front there takes it).
    void PressNavigationButton() {
        std::vector<Node*> buttons;
        for (Button* b : world_.FindObjectsOfType<Button>()) {
            if (!b->node().activeInHierarchy()) continue;
            for (Node* n = &b->node(); n; n = n->parent())
                if (n->GetComponent<NavigationManager>()) {
                    buttons.push_back(&b->node());
                    break;
                }
        }
        if (buttons.empty()) return Tap(Point());
        Tap(Canvas::ScreenPointOf(*buttons[Below(buttons.size())]));
    }

    void Check() {
        const std::string scene = world_.activeScene().name();
        visited_.insert(scene);
        if (!scenes_.count(scene)) return Breached("the scene in play is \"" + scene + "\"");
        const auto panels = world_.FindAllWithTag("CongratulatoryPanel").size();
        if (panels > 0) ++panelFrames_;
        if (panels > 1) Breached(std::to_string(panels) + " end panels at once in " + scene);
    }

    void Breached(std::string what) {
        if (breach_.seen) return;
        breach_ = {true, std::move(what), frames_ * kFrame};
    }

    World& world_;
    std::mt19937 rng_;
    bool patient_;
    std::set<std::string> scenes_;
    std::set<std::string> visited_;
    std::int64_t frames_ = 0;
    std::int64_t actions_ = 0;
    std::int64_t panelFrames_ = 0;
    Breach breach_;
};

/// Distinct error lines across runs, each with the first run that wrote it.
using ErrorLines = std::map<std::string, std::string>;

struct RunStats {
    int runs = 0;
    double simulated = 0;
    std::int64_t actions = 0;
    std::int64_t panelFrames = 0;
    std::set<std::string> visited;
};

/// One monkey run on a fresh load of the pack: `start` gets the world to the first scene of the
/// run, then the monkey plays for `seconds`.
/// Odd seeds make a patient monkey.
template <class Start>
void MonkeyRun(const std::string& label, std::uint32_t seed, double seconds, ErrorLines& errors,
               RunStats& stats, Start start) {
    const std::string where = label + ", seed " + std::to_string(seed) + (seed % 2 ? " (patient)" : "");
    SCOPED_TRACE(where);
    PackRun run;
    PackRunOptions options;
    options.seed = seed;
    options.decodeAudio = false;
    std::string error;
    ASSERT_TRUE(run.Load(kPack, options, error)) << error;
    World& w = run.world();
    w.SetScreenSize({1920, 1080});
    LogCapture log(w.log());
    Monkey monkey(w, seed, seed % 2 == 1);
    if (!start(run, monkey)) return;
    monkey.Run(seconds);
    const Breach& b = monkey.breach();
    EXPECT_FALSE(b.seen) << b.what << " after " << b.at << " s (" << where << ")";
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error) errors.emplace(line.text, where);
    ++stats.runs;
    stats.simulated += seconds;
    stats.actions += monkey.actions();
    stats.panelFrames += monkey.panelFrames();
    stats.visited.insert(monkey.visited().begin(), monkey.visited().end());
}

void ExpectOnlyAllowedErrors(const ErrorLines& errors, const std::set<std::string>& allowed) {
    for (const auto& [text, where] : errors) {
        std::printf("monkey error line: \"%s\" (first in %s)\n", text.c_str(), where.c_str());
        EXPECT_TRUE(allowed.count(text)) << "unexpected error \"" << text << "\" first in " << where;
    }
}

void PrintStats(const char* what, const RunStats& stats, std::chrono::steady_clock::time_point started) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("monkey %s: %d runs, %.0f s of play, %lld actions, an end panel up for %.0f s, in %.1f s\n",
                what, stats.runs, stats.simulated, static_cast<long long>(stats.actions),
                static_cast<double>(stats.panelFrames) * kFrame, wall);
    std::string visited;
    for (const std::string& scene : stats.visited) visited += " " + scene;
    std::printf("monkey %s went through %zu scenes:%s\n", what, stats.visited.size(), visited.c_str());
}

std::vector<std::string> BuildList() {
    PackRun run;
    PackRunOptions options;
    options.seed = 1;
    options.decodeAudio = false;
    std::string error;
    if (!run.Load(kPack, options, error)) return {};
    return run.world().scenes().BuildList();
}

TEST(Monkey, EverySceneStartedOnItsOwnKeepsTheRules) {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::string> scenes = BuildList();
    ASSERT_GE(scenes.size(), 15u);
    const double seconds = MonkeySeconds();
    ErrorLines errors;
    RunStats stats;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string& scene = scenes[i];
        MonkeyRun(scene, SeedOffset() + 100 + static_cast<std::uint32_t>(i), seconds, errors, stats,
                  [&](PackRun& run, Monkey& monkey) {
                      run.world().scenes().LoadAsync(scene);
                      monkey.Step();
                      EXPECT_EQ(run.world().activeScene().name(), scene);
                      return run.world().activeScene().name() == scene;
                  });
    }
    ExpectOnlyAllowedErrors(errors, kNoFlowErrors);
    PrintStats("scenes", stats, started);
}

TEST(Monkey, EveryFlowStartedFromTheGameManagerKeepsTheRules) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> flowIds;
    {
        PackRun run;
        PackRunOptions options;
        options.decodeAudio = false;
        options.seed = 1;
        std::string error;
        ASSERT_TRUE(run.Load(kPack, options, error)) << error;
        for (const Record* r : run.store().Records())
            if (dynamic_cast<const ScriptableFlow*>(r)) flowIds.push_back(r->id);
    }
    ASSERT_GE(flowIds.size(), 6u);
    const double seconds = MonkeySeconds();
    ErrorLines errors;
    RunStats stats;
    for (std::size_t i = 0; i < flowIds.size(); ++i) {
        const std::string& id = flowIds[i];
        MonkeyRun(id, SeedOffset() + 200 + static_cast<std::uint32_t>(i), seconds, errors, stats,
                  [&](PackRun& run, Monkey& monkey) {
                      World& w = run.world();
                      const ScriptableFlow* flow = nullptr;
                      for (const Record* r : run.store().Records())
                          if (r->id == id) flow = dynamic_cast<const ScriptableFlow*>(r);
                      if (!flow || flow->nameOfScenesInFlow.empty()) {
                          ADD_FAILURE() << "no flow " << id << " with scenes";
                          return false;
                      }
                      // The splash screen brings up the game manager, as the game starts.
                      w.scenes().LoadAsync(run.firstScene());
                      monkey.Step();
                      if (!GameManager::instance) {
                          ADD_FAILURE() << "no game manager after the first scene";
                          return false;
                      }
                      GameManager::instance->SetupSelectedFlow(flow);
                      const std::string& first = flow->nameOfScenesInFlow.front();
                      for (int frame = 0; frame < 600 && w.activeScene().name() != first; ++frame)
                          monkey.Step();
                      EXPECT_EQ(w.activeScene().name(), first) << "the flow did not start";
                      return w.activeScene().name() == first;
                  });
    }
    // A flow chose every scene's content: nothing may go wrong.
    ExpectOnlyAllowedErrors(errors, {});
    PrintStats("flows", stats, started);
}

}  // namespace
}  // namespace talvo
