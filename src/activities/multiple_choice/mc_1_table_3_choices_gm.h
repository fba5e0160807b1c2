#pragma once

#include <string>
#include <vector>

#include "activities/kit/content_selection.h"
#include "platform/core/component.h"
#include "platform/core/play_state.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"
#include "platform/time/routine.h"
#include "platform/time/routine_handle.h"

namespace talvo {

struct AudioClip;
class Node;
class Text;
class MultipleChoiceButtonHandler;
class QuestionManager;
class TableFooterHandler;
class TableHeaderHandler;
class WelcomeManager;
struct ScriptableHolderOneTable3Choices;
struct ScriptableTable;

/// The picture-table activity ("MC1-Table-3-Choices"): a pictograph built once from the chosen
/// holder, then its questions with three answer buttons. A wrong answer leaves the buttons
/// pressable; a new press kills the feedback still running and starts its own.
class MC1Table3ChoicesGM : public Component {
  public:
    using Holder = ScriptableHolderOneTable3Choices;

    std::vector<Ref<MultipleChoiceButtonHandler>> choiceHandlers;
    Ref<TableHeaderHandler> tableHeaderHandler;
    Ref<TableFooterHandler> tableFooterHandler;
    const ScriptableTable* table = nullptr;
    Ref<Node> contentContainer;
    /// One table row to copy; its node carries a TableRowHandler.
    Ref<Node> rowData;
    std::vector<const Holder*> math_24;
    const Holder* selectedAsset = nullptr;
    Ref<Text> questionTMP;
    std::string answer;
    int currentQuestionIndex = 0;
    RoutineHandle choiceSingletonHandle;
    RoutineHandle choiceWrongSingletonHandle;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;
    Ref<QuestionManager> questionManager;

    /// Which content list serves which category and flow index.
    static std::span<const SelectionRow<MC1Table3ChoicesGM>> Selection();
    /// Authoring rules: every question offers a choice per button.
    static void Rules(const MC1Table3ChoicesGM& gm, RuleReport& report) {
        report.Board("choiceHandlers", gm.choiceHandlers.size());
    }
    /// For a scripted player: the answer it waits for and the question it is on.
    static PlayProgress Progress(const MC1Table3ChoicesGM& gm) {
        return {gm.answer, gm.currentQuestionIndex};
    }

    void Start() override;

    /// The scene its answer buttons hand their answers on in.
    static constexpr const char* kScene = "MC1-Table-3-Choices";
    /// A press of a choice button, with the button's answer text and clip.
    void CheckAnswer(std::string buttonValue, const AudioClip* audioClip);

    template <class V>
    void Fields(V& v) {
        v("choiceHandlers", choiceHandlers);
        v("tableHeaderHandler", tableHeaderHandler);
        v("tableFooterHandler", tableFooterHandler);
        v("table", table);
        v("contentContainer", contentContainer);
        v("rowData", rowData);
        v("math_24", math_24);
        v("selectedAsset", selectedAsset);
        v("questionTMP", questionTMP);
        v("answer", answer);
        v("currentQuestionIndex", currentQuestionIndex);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
        v("questionManager", questionManager);
    }

  private:
    void CategoryAssetSetup();
    void AssembleChart();
    void AssembleQuestions();
    void AssembleAssets();
    Routine _CheckAnswer(const AudioClip* clip);
    Routine _WrongAnswer(const AudioClip* clip);
    void MakeButtonsUniteractable();
    void ResetButtonStyle();
    void ShowEndPanel();
    int QuestionCount() const;
};

}  // namespace talvo
