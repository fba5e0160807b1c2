// The walkthrough's multiple-choice learner: the first question once wrong, then every
// question right, then out through the end panel.

#include <gtest/gtest.h>

#include "activities/kit/answer_normaliser.h"
#include "activities/kit/comparison_words.h"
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
#include "app/walkthrough/activity_strategy.h"
#include "app/walkthrough/learner.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace talvo {
namespace {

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
        if (scene == "MCOneImageTwoChoices") pressed = ComparisonWords::AnswerOf(pressed);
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
std::string PlayQuestions(Learner& learner, const std::string& scene, std::vector<std::string>& answers) {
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
    return "";
}

class MultipleChoiceStrategy : public ActivityStrategy {
  public:
    bool Plays(World& world, const std::string&) const override { return ActivityProgress(world).found; }

    std::string Play(Learner& learner, const Appearance& appearance) const override {
        std::vector<std::string> answers;
        std::string fault = PlayQuestions(learner, appearance.scene, answers);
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
