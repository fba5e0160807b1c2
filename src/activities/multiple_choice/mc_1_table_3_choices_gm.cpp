#include "activities/multiple_choice/mc_1_table_3_choices_gm.h"

#include "activities/multiple_choice/answer_feedback.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "activities/multiple_choice/multiple_choice_buttons.h"
#include "activities/multiple_choice/multiple_choice_selection.h"
#include "activities/multiple_choice/table_footer_handler.h"
#include "activities/multiple_choice/table_header_handler.h"
#include "activities/multiple_choice/table_row_handler.h"
#include "content/multiple_choice.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "services/activity_frame.h"
#include "services/question_manager.h"
#include "services/shuffler.h"
#include "services/welcome_manager.h"

namespace talvo {

void MC1Table3ChoicesGM::Start() {
    ActivityStart start = BeginActivity(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleChart();
    AssembleQuestions();
}

void MC1Table3ChoicesGM::CategoryAssetSetup() {
    talvo::CategoryAssetSetup(
        world(), [this] { sortAssetsMath(); }, nullptr, nullptr);
}

void MC1Table3ChoicesGM::sortAssetsMath() {
    selectedAsset = MultipleChoiceSelection::PickHolder(
        *this, math_24, MultipleChoiceSelection::Read(*this).repeatCounter, "math_24");
    currentQuestionIndex = 0;
    if (selectedAsset)
        MultipleChoiceButtons::CheckNotEmpty(selectedAsset->mC_1_Image_3_ChoicesHolder, selectedAsset->id,
                                             "math_24", *this, LoadingManager::ActiveSceneName(world()));
}

void MC1Table3ChoicesGM::AssembleAssets() {
    AssembleChart();
    AssembleQuestions();
}

void MC1Table3ChoicesGM::AssembleChart() {
    if (!selectedAsset) return;
    std::string scene = LoadingManager::ActiveSceneName(world());
    table = selectedAsset->table;
    if (!table) {
        LogError(scene + ": holder \"" + selectedAsset->id + "\" has no table");
        return;
    }
    if (!table->tableRows.empty() && (!rowData || !contentContainer))
        LogError(scene + ": no row template or no row container; the table shows no rows");
    else
        for (const TableRow* row : table->tableRows) {
            if (!row) {
                LogError(scene + ": a row of table \"" + table->id + "\" is not set");
                continue;
            }
            Node* instance = world().Instantiate(*rowData, contentContainer.get(), false);
            if (!instance) break;
            instance->SetActive(true);  // an inactive prototype in the scene works as a template too
            instance->SetName(row->rowName);
            TableRowHandler* handler = instance->GetComponentInChildren<TableRowHandler>();
            if (!handler) {
                LogError(scene + ": the row template has no TableRowHandler");
                continue;
            }
            handler->SetRowName(row->rowName);
            handler->SetRowValue(row->rowNumber);
            handler->SetRowSprite(row->rowSprite);
            handler->LoadAssets();
        }
    if (tableHeaderHandler) {
        tableHeaderHandler->SetFirstColumnText(table->firstColumnName);
        tableHeaderHandler->SetSecondColumnText(table->secondColumnName);
        tableHeaderHandler->SetupHeader();
    }
    if (tableFooterHandler) {
        tableFooterHandler->SetLegendImage(table->tableImage);
        tableFooterHandler->SetLegendText(" = " + table->legend);
        tableFooterHandler->SetupFooter();
        // Header, rows and footer may share one parent: the legend follows the new rows.
        tableFooterHandler->node().SetAsLastSibling();
    }
}

int MC1Table3ChoicesGM::QuestionCount() const {
    return selectedAsset ? static_cast<int>(selectedAsset->mC_1_Image_3_ChoicesHolder.size()) : 0;
}

void MC1Table3ChoicesGM::AssembleQuestions() {
    std::string scene = LoadingManager::ActiveSceneName(world());
    const ScriptableMCOneImageThreeChoices* q =
        selectedAsset ? MultipleChoiceButtons::QuestionAt(selectedAsset->mC_1_Image_3_ChoicesHolder,
                                                          currentQuestionIndex, *this, scene)
                      : nullptr;
    if (!q) {
        MultipleChoiceButtons::HideAll(choiceHandlers);
        return;
    }
    std::vector<const ScriptableMCChoice*> shuffled = q->scriptableMCChoice;
    Shuffler::Shuffle(world(), shuffled);
    AnswerFeedback::TakeQuestionClip(q->questionVO, questionManager.get(), welcomeManager.get());
    if (questionTMP) questionTMP->text = q->question;
    answer = q->answer;
    MultipleChoiceButtons::Fill(choiceHandlers, shuffled,
                                {scene, scene + ": a choice has no text", "", false, ""}, *this);
    for (auto& button : choiceHandlers)
        if (button) button->SetMC1Table3ChoicesGM(this);
}

void MC1Table3ChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    // A press during feedback ends that feedback: its reset never comes.
    if (choiceSingletonHandle.IsRunning()) choiceSingletonHandle.Kill();
    if (choiceWrongSingletonHandle.IsRunning()) choiceWrongSingletonHandle.Kill();
    if (AnswerFeedback::Judge(*this, buttonValue, answer, true)) {
        MakeButtonsUniteractable();
        choiceSingletonHandle.Start(*this, _CheckAnswer(audioClip));
    } else {
        choiceWrongSingletonHandle.Start(*this, _WrongAnswer(audioClip));
    }
}

Routine MC1Table3ChoicesGM::_CheckAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(true);
    if (clip) {
        co_await Wait(0.25);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(0.5);
    ++currentQuestionIndex;
    if (currentQuestionIndex < QuestionCount()) {
        AssembleQuestions();
        ResetButtonStyle();  // the new question is not spoken: the replay button has it
    } else if (!EndPanelShown(world())) {
        ShowEndPanel();
    }
}

Routine MC1Table3ChoicesGM::_WrongAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(false);
    if (clip) {
        co_await Wait(0.25);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(0.5);
    ResetButtonStyle();
}

void MC1Table3ChoicesGM::MakeButtonsUniteractable() {
    MultipleChoiceButtons::MakeUninteractable(choiceHandlers);
}

void MC1Table3ChoicesGM::ResetButtonStyle() {
    MultipleChoiceButtons::ResetStyle(choiceHandlers);
}

void MC1Table3ChoicesGM::ShowEndPanel() {
    talvo::ShowEndPanel(world());
}

}  // namespace talvo
