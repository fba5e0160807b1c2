// The demo pack played end to end by a scripted learner: every flow from the splash screen,
// through the start and category screens and its topic card, every activity answered once
// wrong and then right, every end panel, and back to the category's screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "activities/kit/answer_normaliser.h"
#include "activities/multiple_choice/image_choice_handler.h"
#include "activities/multiple_choice/mc_1_image_3_choices_gm.h"
#include "activities/multiple_choice/mc_1_image_3_image_choices_gm.h"
#include "activities/multiple_choice/mc_1_image_4_choices_gm.h"
#include "activities/multiple_choice/mc_1_table_3_choices_gm.h"
#include "activities/multiple_choice/mc_one_image_two_choices_gm.h"
#include "activities/multiple_choice/mcq_3_image_choices_gm.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "activities/multiple_choice/questionnaire_four_choices_gm.h"
#include "activities/multiple_choice/questionnaire_three_choices_gm.h"
#include "activities/multiple_choice/questionnaire_two_choices_gm.h"
#include "authoring/commands.h"
#include "authoring/content_store.h"
#include "activities/game_types.h"
#include "content/flow.h"
#include "platform/audio/audio_source.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/input/event_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scripting/pack_run.h"
#include "services/audio_manager.h"

namespace talvo {
namespace {

const std::string kPack = std::string(TALVO_SOURCE_DIR) + "/content/demo";
constexpr double kFrame = 1.0 / 60.0;

/// What the learner reads off the activity in play: the right answer and how far it is.
struct Progress {
    bool found = false;
    std::string answer;
    int index = 0;
};

template <class GM>
bool ReadProgress(World& world, Progress& out) {
    GM* gm = world.FindFirstObjectOfType<GM>();
    if (!gm) return false;
    out = {true, gm->answer, gm->currentQuestionIndex};
    return true;
}

Progress ActivityProgress(World& world) {
    Progress p;
    if (auto* gm = world.FindFirstObjectOfType<MCQ3ImageChoicesGM>())
        return {true, gm->answer, gm->currentQuestion};
    ReadProgress<QuestionnaireThreeChoicesGM>(world, p) ||
        ReadProgress<QuestionnaireTwoChoicesGM>(world, p) ||
        ReadProgress<QuestionnaireFourChoicesGM>(world, p) || ReadProgress<MC1Image3ChoicesGM>(world, p) ||
        ReadProgress<MC1Image4ChoicesGM>(world, p) || ReadProgress<MC1Image3ImageChoicesGM>(world, p) ||
        ReadProgress<MCOneImageTwoChoicesGM>(world, p) || ReadProgress<MC1Table3ChoicesGM>(world, p);
    return p;
}

/// A learner who taps through the real event system, only where a tap reaches the node.
class Learner {
  public:
    explicit Learner(World& world) : world_(world) {}

    World& world() { return world_; }
    std::string Scene() { return world_.activeScene().name(); }
    double seconds() const { return frames_ * kFrame; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world_.Step(kFrame);
            ++frames_;
        }
    }
    bool WaitFor(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool WaitScene(const std::string& name, double seconds = 5) {
        return WaitFor([&] { return Scene() == name; }, seconds);
    }

    /// Taps the node once the frontmost thing under its centre is the node or inside it (the
    /// loading cover, a panel or a dim layer in front makes it wait).
    bool Tap(Node* node, double patience = 3) {
        if (!node) return false;
        Vec2 at;
        bool reachable = WaitFor(
            [&] {
                if (!node->activeInHierarchy()) return false;
                at = Canvas::ScreenPointOf(*node);
                auto hits = world_.System<EventSystem>().HitTestAll(at);
                return !hits.empty() && (hits.front() == node || node->IsAncestorOf(hits.front()));
            },
            patience);
        if (!reachable) {
            auto hits = world_.System<EventSystem>().HitTestAll(at);
            std::printf("can't reach %s at %.0f,%.0f: %s in front\n", node->Path().c_str(), at.x, at.y,
                        hits.empty() ? "nothing" : hits.front()->Path().c_str());
            return false;
        }
        world_.System<EventSystem>().PointerDown(at);
        Step();
        world_.System<EventSystem>().PointerUp(at);
        Step();
        return true;
    }

    Node* Named(const std::string& name) {
        Node* found = nullptr;
        world_.ForEachLiveNode([&](Node& n) {
            if (n.name() != name || !n.activeInHierarchy()) return false;
            found = &n;
            return true;
        });
        return found;
    }
    /// The card whose title reads `title`.
    Node* CardTitled(const std::string& title) {
        for (Text* t : world_.FindObjectsOfType<Text>())
            if (t->node().name() == "Title" && t->text == title) return t->node().parent();
        return nullptr;
    }

  private:
    World& world_;
    std::int64_t frames_ = 0;
};

/// One answer button of the activity in play: where it is, what it answers, whether it takes a tap.
struct Choice {
    Node* node = nullptr;
    bool right = false;
    bool ready = false;
};

std::vector<Choice> Choices(World& world, const std::string& scene, const std::string& answer) {
    std::vector<Choice> out;
    for (auto* h : world.FindObjectsOfType<MultipleChoiceButtonHandler>()) {
        if (!h->node().activeInHierarchy()) continue;
        std::string pressed = h->buttonAnswer;
        if (scene == "MCOneImageTwoChoices")
            pressed = pressed == "<" ? "lessThan" : pressed == ">" ? "greaterThan" : pressed;
        auto* button = h->node().GetComponent<Button>();
        out.push_back(
            {&h->node(), AnswerNormaliser::Matches(pressed, answer), button && button->interactable});
    }
    for (auto* h : world.FindObjectsOfType<ImageChoiceHandler>()) {
        if (!h->node().activeInHierarchy()) continue;
        out.push_back({&h->node(), h->choiceName == h->correctAnswer && !h->choiceName.empty(), true});
    }
    return out;
}

bool AllReady(const std::vector<Choice>& choices) {
    for (auto& c : choices)
        if (!c.ready) return false;
    return !choices.empty();
}

/// Whether a channel of the sound service has started `clip` (and not yet dropped it).
bool Started(int channel, const AudioClip* clip) {
    AudioSource* source = AudioManager::instance ? AudioManager::instance->Channel(channel) : nullptr;
    if (!source || !clip) return false;
    for (const AudioVoice& voice : source->voices())
        if (voice.clip == clip) return true;
    return false;
}

/// Plays the activity in play from its welcome panel to its end panel's next button: the first
/// question once wrong, then every question right. Returns "" or what went wrong.
std::string PlayActivity(Learner& learner, const std::string& scene, std::vector<std::string>& answers) {
    World& w = learner.world();
    if (!learner.Tap(learner.Named("PlayButton"))) return "the play button could not be tapped";
    bool triedWrong = false;
    for (int question = 0; question < 12; ++question) {
        if (learner.WaitFor([&] { return w.FindWithTag("CongratulatoryPanel") != nullptr; }, 0)) break;
        Progress before = ActivityProgress(w);
        if (!before.found) return "no activity manager";
        if (before.answer.empty()) return "question " + std::to_string(before.index) + " has no answer";
        answers.push_back(before.answer);
        // Buttons take taps once the welcome panel is gone and the last feedback is over.
        if (!learner.WaitFor([&] { return AllReady(Choices(w, scene, before.answer)); }, 12))
            return "the answer buttons never became pressable";
        auto choices = Choices(w, scene, before.answer);
        Node* right = nullptr;
        Node* wrong = nullptr;
        for (auto& c : choices) {
            Node*& slot = c.right ? right : wrong;
            if (!slot) slot = c.node;
        }
        if (!right)
            return "no button answers \"" + before.answer + "\" on question " + std::to_string(before.index);
        if (!triedWrong) {
            if (!wrong) return "no wrong button to try";
            if (!learner.Tap(wrong, 12)) return "the wrong button could not be tapped";
            triedWrong = true;
            learner.Step(2);
            if (ActivityProgress(w).index != before.index) return "a wrong answer moved the activity on";
            if (!learner.WaitFor([&] { return AllReady(Choices(w, scene, before.answer)); }, 12))
                return "the buttons stayed locked after a wrong answer";
        }
        if (!learner.Tap(right, 12)) return "the right button could not be tapped";
        bool moved = learner.WaitFor(
            [&] { return ActivityProgress(w).index > before.index || w.FindWithTag("CongratulatoryPanel"); },
            15);
        if (!moved) return "a right answer did not move the activity on";
    }
    if (!learner.WaitFor([&] { return w.FindWithTag("CongratulatoryPanel") != nullptr; }, 15))
        return "no end panel";
    if (!learner.WaitFor(
            [] { return Started(AudioManager::kCongratulatory, AudioManager::instance->congratulatorySFX); },
            1))
        return "the end panel played no jingle";
    Node* panel = w.FindWithTag("CongratulatoryPanel");
    Node* next = panel->Find("NextButton");
    auto* button = next ? next->GetComponent<Button>() : nullptr;
    if (!button) return "the end panel has no next button";
    // The panel locks its button when it starts and frees it once the praise has been spoken.
    Node* praise = panel->Find("PraiseText");
    if (!praise) return "the end panel has no praise text";
    if (!learner.WaitFor([&] { return praise->activeInHierarchy() && button->interactable; }, 15))
        return "the end panel's next button stayed off";
    if (!learner.Tap(next)) return "the end panel's next button could not be tapped";
    return "";
}

const char* CategoryButton(const std::string& category) {
    return category == "math" ? "MathButton" : category == "science" ? "ScienceButton" : "EnglishButton";
}
const char* CategoryScreen(const std::string& category) {
    return category == "math"      ? "MathSelectionScreen"
           : category == "science" ? "ScienceSelectionScreen"
                                   : "EnglishSelectionScreen";
}

/// The answers of the questions that appearance `position` of a flow plays, in order, from the
/// lesson design the records were made from.
std::vector<std::string> ExpectedAnswers(const nlohmann::json& design, const std::string& flowId,
                                         std::size_t position) {
    std::vector<std::string> out;
    for (auto& flow : design["flows"]) {
        if ("flows/" + flow["id"].get<std::string>() != flowId) continue;
        const std::string holder = flow["appearances"][position]["holder"];
        const auto& questions =
            holder == "math_13" ? design["math_13"] : design["holders"][holder]["questions"];
        for (auto& q : questions) out.push_back(q["answer"]);
    }
    return out;
}

nlohmann::json ReadDesign() {
    std::ifstream in(std::string(TALVO_SOURCE_DIR) + "/tools/lessons.json");
    return nlohmann::json::parse(in);
}

TEST(DemoPack, CheckFindsNoProblem) {
    std::ostringstream out;
    int code = RunCheckCommand({kPack}, out, RegisterGameTypes);
    EXPECT_EQ(code, 0) << out.str();
    EXPECT_NE(out.str().find("0 errors, 0 warnings"), std::string::npos) << out.str();
}

TEST(DemoPack, LearnerPlaysEveryFlowThroughItsEndPanels) {
    auto started = std::chrono::steady_clock::now();
    PackRun run;
    PackRunOptions options;
    options.seed = 11;
    std::string error;
    ASSERT_TRUE(run.Load(kPack, options, error)) << error;
    std::vector<const ScriptableFlow*> flows;
    for (const Record* r : run.store().Records())
        if (auto* f = dynamic_cast<const ScriptableFlow*>(r)) flows.push_back(f);
    ASSERT_GE(flows.size(), 6u);

    nlohmann::json design = ReadDesign();
    World& w = run.world();
    w.SetScreenSize({1920, 1080});
    Learner learner(w);
    w.scenes().LoadAsync(run.firstScene());
    learner.Step();
    ASSERT_EQ(learner.Scene(), "SplashScreen");
    ASSERT_TRUE(learner.WaitScene("StartScreen", 6)) << "the splash screen did not lead on";
    ASSERT_TRUE(learner.Tap(learner.Named("StartButton")));
    ASSERT_TRUE(learner.WaitScene("CategorySelectionScreen"));

    int activities = 0;
    for (const ScriptableFlow* flow : flows) {
        SCOPED_TRACE(flow->id);
        const std::string& category = flow->gameCategory;
        ASSERT_EQ(learner.Scene(), "CategorySelectionScreen");
        ASSERT_TRUE(learner.Tap(learner.Named(CategoryButton(category))));
        ASSERT_TRUE(learner.WaitScene(CategoryScreen(category)));
        ASSERT_TRUE(learner.Tap(learner.CardTitled(flow->title))) << "no card for " << flow->title;
        for (std::size_t i = 0; i < flow->nameOfScenesInFlow.size(); ++i) {
            const std::string& scene = flow->nameOfScenesInFlow[i];
            SCOPED_TRACE(scene + " #" + std::to_string(i));
            ASSERT_TRUE(learner.WaitScene(scene)) << "found " << learner.Scene();
            learner.Step(2);
            std::vector<std::string> answers;
            std::string fault = PlayActivity(learner, scene, answers);
            ASSERT_EQ(fault, "");
            // Each appearance plays the holder the lesson design gives it (a repeated scene
            // its next holder).
            EXPECT_EQ(answers, ExpectedAnswers(design, flow->id, i));
            ++activities;
        }
        ASSERT_TRUE(learner.WaitScene(CategoryScreen(category))) << "the flow ended in " << learner.Scene();
        // The topic screen's home button goes up to the categories.
        ASSERT_TRUE(learner.Tap(learner.Named("HomeButton")));
        ASSERT_TRUE(learner.WaitScene("CategorySelectionScreen"));
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("walkthrough: %zu flows, %d activities, %.0f s of play in %.1f s\n", flows.size(), activities,
                learner.seconds(), wall);
}

TEST(DemoPack, ButtonsClickAndTheVoiceToggleShowsItsState) {
    PackRun run;
    PackRunOptions options;
    options.seed = 11;
    std::string error;
    ASSERT_TRUE(run.Load(kPack, options, error)) << error;
    World& w = run.world();
    w.SetScreenSize({1920, 1080});
    Learner learner(w);
    w.scenes().LoadAsync("StartScreen");
    learner.Step();
    ASSERT_TRUE(AudioManager::instance);
    const AudioClip* click = AudioManager::instance->clickSFX;
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(Started(AudioManager::kSFX, click));
    ASSERT_TRUE(learner.Tap(learner.Named("StartButton")));
    EXPECT_TRUE(Started(AudioManager::kSFX, click));
    ASSERT_TRUE(learner.WaitScene("CategorySelectionScreen"));

    AudioManager::instance->StopVOSFX();
    Node* voice = learner.Named("VoiceButton");
    ASSERT_NE(voice, nullptr);
    Image* icon = voice->GetComponent<Image>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite, run.store().FindSprite("images/ui/icon_voice.png"));
    ASSERT_TRUE(learner.Tap(voice));
    EXPECT_TRUE(Started(AudioManager::kSFX, click));
    EXPECT_EQ(icon->sprite, run.store().FindSprite("images/ui/icon_voice_off.png"));
    ASSERT_TRUE(learner.Tap(voice));
    EXPECT_EQ(icon->sprite, run.store().FindSprite("images/ui/icon_voice.png"));

    // The category tiles click too.
    AudioManager::instance->StopVOSFX();
    ASSERT_TRUE(learner.Tap(learner.Named("MathButton")));
    EXPECT_TRUE(Started(AudioManager::kSFX, click));
}

}  // namespace
}  // namespace talvo
