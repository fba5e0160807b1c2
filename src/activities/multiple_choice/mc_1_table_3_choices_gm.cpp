/*
 * Picks one holder of content, builds its table, and then shows its questions one by one on the
 * same set of buttons. A button press comes in through CheckAnswer, which judges the text against
 * the stored answer and starts one of two routines: the right one plays feedback and moves on, the
 * wrong one plays feedback and resets the buttons. The holder and currentQuestionIndex tie the
 * steps together, so the selection has to run before the table and the questions are built.
 */
#include "activities/multiple_choice/mc_1_table_3_choices_gm.h"

#include "activities/kit/activity_start.h"
#include "activities/kit/answer_feedback.h"
#include "activities/kit/content_selection.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/welcome_hand_over.h"
#include "activities/kit/welcome_manager.h"
#include "activities/multiple_choice/multiple_choice.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "activities/multiple_choice/multiple_choice_buttons.h"
#include "activities/multiple_choice/table_footer_handler.h"
#include "activities/multiple_choice/table_header_handler.h"
#include "activities/multiple_choice/table_row_handler.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "services/question_manager.h"
#include "services/shuffler.h"

namespace talvo {

void MC1Table3ChoicesGM::Start() {
    ActivityStart::Begin(world(), finButton, welcomeManager);
    CategoryAssetSetup();
    AssembleChart();
    AssembleQuestions();
}

namespace {

using Row = SelectionRow<MC1Table3ChoicesGM>;

const Row kSelection[] = {
    {ActivityCategory::Math, kAnyFlowIndex, "math_24", &MC1Table3ChoicesGM::math_24, HolderAt::RepeatCounter,
     InstructionHandOver::No},
};

}  // namespace

std::span<const Row> MC1Table3ChoicesGM::Selection() {
    return kSelection;
}

// When nothing is chosen selectedAsset is null: QuestionCount then gives 0, AssembleChart returns
// at once and AssembleQuestions hides the buttons.
void MC1Table3ChoicesGM::CategoryAssetSetup() {
    selectedAsset = ContentSelection::Choose(*this, Selection()).holder;
    currentQuestionIndex = 0;
    if (selectedAsset && selectedAsset->mC_1_Image_3_ChoicesHolder.empty())
        LogError(LoadingManager::ActiveSceneName(world()) + ": holder \"" + selectedAsset->id +
                 "\" of math_24 has no items");
}

void MC1Table3ChoicesGM::AssembleAssets() {
    AssembleChart();
    AssembleQuestions();
}

void MC1Table3ChoicesGM::AssembleChart() {
    if (!selectedAsset) return;
    std::string scene = LoadingManager::ActiveSceneName(world());
    // The holder's table replaces whatever the field held before, even when the holder has none.
    table = selectedAsset->table;
    if (!table) {
        LogError(scene + ": holder \"" + selectedAsset->id + "\" has no table");
        return;
    }
    // A missing template or container matters only when there are rows to copy; a table with no
    // rows passes through the loop without an error. Either way the header and footer below are
    // still filled.
    if (!table->tableRows.empty() && (!rowData || !contentContainer))
        LogError(scene + ": no row template or no row container; the table shows no rows");
    else
        for (const TableRow* row : table->tableRows) {
            if (!row) {
                LogError(scene + ": a row of table \"" + table->id + "\" is not set");
                continue;
            }
            Node* instance =
                world().Instantiate(*rowData, contentContainer.get(), Placement::KeepLocalPosition);
            // A failed copy ends the rows but not the method, so the header and footer still get
            // their texts.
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
        // A legend of "2 votes" reads " = 2 votes", to go with the legend image.
        tableFooterHandler->SetLegendText(" = " + table->legend);
        tableFooterHandler->SetupFooter();
        // Header, rows and footer may share one parent: the legend follows the new rows.
        tableFooterHandler->node().SetAsLastSibling();
    }
}

// The cast keeps the comparison with the signed currentQuestionIndex free of a signed and unsigned
// mix.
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
    // A copy is shuffled, so the record keeps its authored order. Answers are judged by their
    // text, so the order on the buttons does not matter to CheckAnswer.
    std::vector<const ScriptableMCChoice*> shuffled = q->scriptableMCChoice;
    Shuffler::Shuffle(world(), shuffled);
    WelcomeHandOver::TakeQuestionClip(q->questionVO, questionManager.get(), welcomeManager.get());
    if (questionTMP) questionTMP->text = q->question;
    answer = q->answer;
    MultipleChoiceButtons::Fill(choiceHandlers, shuffled,
                                {.scene = scene, .missingText = scene + ": a choice has no text"}, *this);
    for (auto& button : choiceHandlers)
        if (button) button->AnswerTo(*this);
}

void MC1Table3ChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    // A press during feedback ends that feedback: its reset never comes.
    if (choiceSingletonHandle.IsRunning()) choiceSingletonHandle.Kill();
    if (choiceWrongSingletonHandle.IsRunning()) choiceWrongSingletonHandle.Kill();
    if (AnswerFeedback::Judge(*this, buttonValue, answer, AnswerFeedback::ValueLog::Normalised) ==
        AnswerFeedback::Verdict::Right) {
        // The buttons are locked before the routine starts, since another press would kill it
        // while it waits and the question would not advance.
        MakeButtonsUniteractable();
        choiceSingletonHandle.Start(*this, _CheckAnswer(audioClip));
    } else {
        choiceWrongSingletonHandle.Start(*this, _WrongAnswer(audioClip));
    }
}

Routine MC1Table3ChoicesGM::_CheckAnswer(const AudioClip* clip) {
    co_await Subroutine(AnswerFeedback::Play({AnswerFeedback::Effect::Right, clip}));
    // The index moves only after the feedback has run to its end. With 3 questions, a right answer
    // at index 1 gives 2 and shows the last one; at index 2 it gives 3, which is not below 3, and
    // the end panel follows.
    ++currentQuestionIndex;
    if (currentQuestionIndex < QuestionCount()) {
        AssembleQuestions();
        ResetButtonStyle();  // the new question is not spoken: the replay button has it
    } else if (!EndPanel::Shown(world())) {
        ShowEndPanel();
    }
}

Routine MC1Table3ChoicesGM::_WrongAnswer(const AudioClip* clip) {
    co_await Subroutine(AnswerFeedback::Play({AnswerFeedback::Effect::Wrong, clip}));
    // The index and the order of the choices are untouched, so the learner tries the same question
    // again.
    ResetButtonStyle();
}

void MC1Table3ChoicesGM::MakeButtonsUniteractable() {
    MultipleChoiceButtons::MakeUninteractable(choiceHandlers);
}

void MC1Table3ChoicesGM::ResetButtonStyle() {
    MultipleChoiceButtons::ResetStyle(choiceHandlers);
}

void MC1Table3ChoicesGM::ShowEndPanel() {
    EndPanel::Show(world());
}

}  // namespace talvo
