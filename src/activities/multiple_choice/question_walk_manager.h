#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/play_state.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"

namespace talvo {

struct AudioClip;
class MultipleChoiceButtonHandler;
class Node;
class QuestionManager;
class WelcomeManager;

/// What the managers that play through `QuestionWalk` share: the answer buttons, the question
/// being asked and its clip, and the scene's replay button, Fin button and welcome panel. Each
/// manager lists these fields in its own `Fields`, among its own ones, in its authored order.
class QuestionWalkManager : public Component {
  public:
    std::vector<Ref<MultipleChoiceButtonHandler>> choiceButtonHandlers;
    const AudioClip* questionVO = nullptr;
    Ref<QuestionManager> questionManager;
    std::string answer;
    int currentQuestionIndex = 0;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;

    /// Authoring rules: every question offers a choice per button.
    static void Rules(const QuestionWalkManager& gm, RuleReport& report) {
        report.Board("choiceButtonHandlers", gm.choiceButtonHandlers.size());
    }
    /// For a scripted player: the answer it waits for and the question it is on.
    static PlayProgress Progress(const QuestionWalkManager& gm) {
        return {gm.answer, gm.currentQuestionIndex};
    }
};

}  // namespace talvo
