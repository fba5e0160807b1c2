// The walkthrough's multiple-choice learner: the first question once wrong, then every
// question right, then out through the end panel.

#include <gtest/gtest.h>

#include "activities/kit/flow_named_content.h"
#include "activities/multiple_choice/image_choice_handler.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "app/walkthrough/activity_strategy.h"
#include "app/walkthrough/learner.h"
#include "platform/core/world.h"
#include "support/play_reader.h"

namespace talvo {
namespace {

/// The answers of the questions that appearance `position` of a flow plays, in order, from the
/// lesson design the records were made from.
std::vector<std::string> ExpectedAnswers(const Appearance& a) {
    std::vector<std::string> out;
    for (auto& flow : a.design["flows"]) {
        if ("flows/" + flow["id"].get<std::string>() != a.flowId) continue;
        const std::string holder = flow["appearances"][a.position]["holder"];
        const auto& questions =
            holder == "math_13" ? a.design["math_13"] : a.design["holders"][holder]["questions"];
        for (auto& q : questions) out.push_back(q["answer"]);
    }
    return out;
}

/// Plays from the welcome panel to the end panel: the first question once wrong, then every
/// question right. Returns "" or what went wrong.
std::string PlayQuestions(Learner& learner, std::vector<std::string>& answers) {
    World& w = learner.world();
    if (!learner.Tap(learner.Named("PlayButton"))) return "the play button could not be tapped";
    bool triedWrong = false;
    for (int question = 0; question < 12; ++question) {
        if (learner.WaitFor([&] { return w.FindWithTag("CongratulatoryPanel") != nullptr; }, 0)) break;
        PlayReader::Progress before = PlayReader::ProgressOf(w);
        if (!before.found) return "no activity manager";
        if (before.answer.empty()) return "question " + std::to_string(before.index) + " has no answer";
        answers.push_back(before.answer);
        // Buttons take taps once the welcome panel is gone and the last feedback is over.
        if (!learner.WaitFor([&] { return PlayReader::AllReady(PlayReader::Choices(w, before.answer)); }, 12))
            return "the answer buttons never became pressable";
        auto choices = PlayReader::Choices(w, before.answer);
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
            if (PlayReader::ProgressOf(w).index != before.index)
                return "a wrong answer moved the activity on";
            if (!learner.WaitFor([&] { return PlayReader::AllReady(PlayReader::Choices(w, before.answer)); },
                                 12))
                return "the buttons stayed locked after a wrong answer";
        }
        if (!learner.Tap(right, 12)) return "the right button could not be tapped";
        bool moved = learner.WaitFor(
            [&] {
                return PlayReader::ProgressOf(w).index > before.index || w.FindWithTag("CongratulatoryPanel");
            },
            15);
        if (!moved) return "a right answer did not move the activity on";
    }
    return "";
}

class MultipleChoiceStrategy : public ActivityStrategy {
  public:
    bool Plays(World& world, const std::string&) const override {
        bool buttons = world.FindFirstObjectOfType<MultipleChoiceButtonHandler>() ||
                       world.FindFirstObjectOfType<ImageChoiceHandler>();
        return buttons && PlayReader::ProgressOf(world).found;
    }

    std::string Play(Learner& learner, const Appearance& appearance) const override {
        std::vector<std::string> answers;
        std::string fault = PlayQuestions(learner, answers);
        if (!fault.empty()) return fault;
        // Each appearance plays the holder the lesson design gives it (a repeated scene its
        // next holder); a topic written as a lesson file (content/lessons/) names its own
        // content, which the lesson tests play.
        if (!FlowNamedContent::Named(learner.world())) {
            EXPECT_EQ(answers, ExpectedAnswers(appearance));
        }
        return LeaveThroughEndPanel(learner);
    }
};

const ActivityStrategies::Registration registration{std::make_unique<MultipleChoiceStrategy>()};

}  // namespace
}  // namespace talvo
