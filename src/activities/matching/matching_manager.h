#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"

namespace talvo {

struct AudioClip;
class Node;
class Text;
class QuestionManager;
class WelcomeManager;

/// What the three matching managers share: the two columns, the question label and its clip,
/// the count of correct matches, and the scene's replay button, Fin button and welcome panel.
/// Each manager lists these fields in its own `Fields`, among its own ones, in its authored
/// order.
class MatchingManager : public Component {
  public:
    std::vector<Ref<Node>> leftOptions;
    std::vector<Ref<Node>> rightOptions;
    Ref<Text> question;
    const AudioClip* questionVO = nullptr;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;
    Ref<QuestionManager> questionManager;
    int correctAnswers = 0;

    /// Every set its content lists reach must give each left item a pair.
    static void Rules(const MatchingManager& gm, RuleReport& report) {
        report.Board("leftOptions", gm.leftOptions.size());
    }

    /// The matches that complete the current set: the left items that show a pair.
    int PairsOnBoard() const { return pairsOnBoard_; }

  protected:
    int pairsOnBoard_ = 0;
};

}  // namespace talvo
