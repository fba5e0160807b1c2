// The walkthrough's multiple-choice learner: the first question once wrong, then every
// question right, then out through the end panel.

#include <gtest/gtest.h>

#include "activities/kit/answer_normaliser.h"
#include "activities/multiple_choice/image_choice_handler.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "app/walkthrough/activity_strategy.h"
#include "app/walkthrough/learner.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace talvo {
namespace {

/// What the learner reads off the activity in play: the right answer and how far it is, from
/// the manager's own `Progress`.
struct Progress {
    bool found = false;
    std::string answer;
    int index = 0;
};

/// Every live component whose type declares `hook`, with its type.
template <class Hook>
std::vector<std::pair<Component*, const ComponentType*>> WithHook(World& world, Hook ComponentType::*hook) {
    std::vector<std::pair<Component*, const ComponentType*>> out;
    world.ForEachLiveNode([&](Node& node) {
        for (const auto& c : node.Components()) {
            const ComponentType* type = world.types().TypeOf(*c);
            if (type && type->*hook) out.emplace_back(c.get(), type);
        }
        return false;
    });
    return out;
}

Progress ActivityProgress(World& world) {
    for (auto [component, type] : WithHook(world, &ComponentType::progress)) {
        PlayProgress p = type->progress(*component);
        return {true, p.answer, p.step};
    }
    return {};
}

/// One answer button of the activity in play: where it is, what it answers, whether it takes a tap.
struct Choice {
    Node* node = nullptr;
    bool right = false;
    bool ready = false;
};

bool Gives(const PlayChoice& choice, const std::string& answer) {
    if (choice.rule == RuleReport::AnswerRule::Exact) return !choice.gives.empty() && choice.gives == answer;
    return AnswerNormaliser::Matches(choice.gives, answer);
}

std::vector<Choice> Choices(World& world, const std::string& answer) {
    std::vector<Choice> out;
    for (auto [component, type] : WithHook(world, &ComponentType::choice)) {
        Node& node = component->node();
        if (!node.activeInHierarchy()) continue;
        auto* button = node.GetComponent<Button>();
        out.push_back({&node, Gives(type->choice(*component), answer), !button || button->interactable});
    }
    return out;
}

bool AllReady(const std::vector<Choice>& choices) {
    for (auto& c : choices)
        if (!c.ready) return false;
    return !choices.empty();
}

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
        Progress before = ActivityProgress(w);
        if (!before.found) return "no activity manager";
        if (before.answer.empty()) return "question " + std::to_string(before.index) + " has no answer";
        answers.push_back(before.answer);
        // Buttons take taps once the welcome panel is gone and the last feedback is over.
        if (!learner.WaitFor([&] { return AllReady(Choices(w, before.answer)); }, 12))
            return "the answer buttons never became pressable";
        auto choices = Choices(w, before.answer);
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
            if (!learner.WaitFor([&] { return AllReady(Choices(w, before.answer)); }, 12))
                return "the buttons stayed locked after a wrong answer";
        }
        if (!learner.Tap(right, 12)) return "the right button could not be tapped";
        bool moved = learner.WaitFor(
            [&] { return ActivityProgress(w).index > before.index || w.FindWithTag("CongratulatoryPanel"); },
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
        return buttons && ActivityProgress(world).found;
    }

    std::string Play(Learner& learner, const Appearance& appearance) const override {
        std::vector<std::string> answers;
        std::string fault = PlayQuestions(learner, answers);
        if (!fault.empty()) return fault;
        // Each appearance plays the holder the lesson design gives it (a repeated scene its
        // next holder).
        EXPECT_EQ(answers, ExpectedAnswers(appearance));
        return LeaveThroughEndPanel(learner);
    }
};

const ActivityStrategies::Registration registration{std::make_unique<MultipleChoiceStrategy>()};

}  // namespace
}  // namespace talvo
