#pragma once

#include <string>
#include <vector>

#include "activities/kit/content_selection.h"
#include "platform/core/component.h"
#include "platform/core/play_state.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"

namespace talvo {

class Node;
class Text;
class ImageChoiceHandler;
class QuestionManager;
class WelcomeManager;
struct ScriptableMCOneQuestionThreeImages;

/// The picture-choice activity: questions answered by tapping one of three pictures. The
/// pictures judge their own taps; the manager only sets up questions and moves on after a
/// right one. Every appearance of the scene plays the whole list from the first question.
class MCQ3ImageChoicesGM : public Component {
  public:
    using Question = ScriptableMCOneQuestionThreeImages;
    using Holder = Question;  // its one list holds the questions themselves

    std::vector<Ref<ImageChoiceHandler>> choiceHandlers;
    std::vector<const Question*> math_13;
    std::vector<const Question*> selectedQuestions;
    const Question* selectedAsset = nullptr;
    Ref<Text> questionTMP;
    std::string answer;
    int currentQuestion = 0;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;
    Ref<QuestionManager> questionManager;

    /// Which content list serves which category and flow index.
    static std::span<const SelectionRow<MCQ3ImageChoicesGM>> Selection();
    /// Authoring rules: every question offers a choice per button.
    static void Rules(const MCQ3ImageChoicesGM& gm, RuleReport& report) {
        report.Board("choiceHandlers", gm.choiceHandlers.size());
    }
    /// For a scripted player: the answer it waits for and the question it is on.
    static PlayProgress Progress(const MCQ3ImageChoicesGM& gm) { return {gm.answer, gm.currentQuestion}; }

    void Start() override;

    /// Called by a picture after a right answer: the next question, or the end panel.
    void CheckAnswer();

    template <class V>
    void Fields(V& v) {
        v("choiceHandlers", choiceHandlers);
        v("math_13", math_13);
        v("selectedQuestions", selectedQuestions);
        v("selectedAsset", selectedAsset);
        v("questionTMP", questionTMP);
        v("answer", answer);
        v("currentQuestion", currentQuestion);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
        v("questionManager", questionManager);
    }
    template <class M>
    static void Methods(M& m) {
        m("CheckAnswer", &MCQ3ImageChoicesGM::CheckAnswer);
    }

  private:
    void CategoryAssetSetup();
    void AssembleAssets();
    void ShowEndPanel();
};

}  // namespace talvo
