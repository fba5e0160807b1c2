#include "activities/graph/tabs_and_graphs_gm.h"

#include <algorithm>
#include <set>

#include "activities/graph/graph.h"
#include "activities/graph/graph_input_handler.h"
#include "activities/graph/graph_manager.h"
#include "activities/kit/activity_start.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/welcome_hand_over.h"
#include "activities/kit/welcome_manager.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "services/question_manager.h"

namespace talvo {

namespace {

using Row = SelectionRow<TabsAndGraphsGM>;
// Choose is handed this table alone, so a list of holders can be picked for play only through a
// row here.
const Row kSelection[] = {
    {ActivityCategory::Math, 54, "math_54", &TabsAndGraphsGM::math_54, HolderAt::RepeatCounter,
     InstructionHandOver::No},
};

constexpr double kBeforeNextTable = 1.0;

}  // namespace

std::span<const Row> TabsAndGraphsGM::Selection() {
    return kSelection;
}

void TabsAndGraphsGM::Start() {
    // No "Fin" and no content yet: the game starts when the learner starts it.
    welcomeManager = ActivityStart::FindWelcomeManager(world());
    // The graph manager reports misses and completion through this link; without it a finished
    // graph would not bring on the next table.
    if (GraphManager* graph = graphManager.get()) graph->tabsGM = this;
}

// The order matters: the rows and the score both depend on selectedAsset, which CategoryAssetSetup
// fills.
void TabsAndGraphsGM::StartTheGame() {
    CategoryAssetSetup();
    SetupAssets();
    SetupScore();
}

void TabsAndGraphsGM::CategoryAssetSetup() {
    ActivityCategory category = ContentSelection::ReadCategory(world());
    // The graphs are math content; a flow of another category plays them where it names them.
    if (category == ActivityCategory::Math ||
        (category != ActivityCategory::Missing && FlowNamedContent::Named(world())))
        sortAssetsMath();
}

void TabsAndGraphsGM::sortAssetsMath() {
    SelectionKey key = ContentSelection::ReadKey(world());
    world().log().Info("Repeating : " + std::to_string(key.repeatCounter));
    SelectedContent<TabsAndGraphsGM> chosen = ContentSelection::Choose(*this, Selection());
    if (!chosen.holder) return;
    selectedAsset = chosen.holder->tabsList;
    currentQuestionIndex = 0;
    tab = selectedAsset.empty() ? nullptr : selectedAsset.front();
    if (selectedAsset.empty())
        world().log().Error(LoadingManager::ActiveSceneName(world()) + ": holder " + chosen.holder->id +
                            " has no tables (tabsList)");
}

std::string TabsAndGraphsGM::Problem(const ScriptableTabsandGraphs& table) {
    if (table.label.empty()) return "it has no labels (label)";
    if (table.label.size() != table.labelValue.size())
        return "its label and labelValue lists differ in length (" + std::to_string(table.label.size()) +
               " and " + std::to_string(table.labelValue.size()) + ")";
    // Labels are the keys of dataDict, so a repeated one would overwrite the earlier row's value.
    // For a, b, a the third insert reports false and the table is refused.
    std::set<std::string> seen;
    for (const std::string& l : table.label)
        if (!seen.insert(l).second) return "the label \"" + l + "\" is given twice";
    return "";
}

void TabsAndGraphsGM::SetupAssets() {
    if (selectedAsset.empty()) return;  // nothing was chosen: the log has said why
    if (!tab) {
        world().log().Error(LoadingManager::ActiveSceneName(world()) + ": table " +
                            std::to_string(currentQuestionIndex) + " of the holder is missing; skipped");
        CheckHolderIfActivityComplete();
        return;
    }
    if (direction) direction->text = tab->direction;
    if (question) question->text = tab->question;
    if (!tab->questionVO.empty() && tab->questionVO.front()) {
        questionVO = WelcomeHandOver::TakeQuestionClip(tab->questionVO, questionManager.get(), nullptr);
        if (QuestionManager* replay = questionManager.get()) replay->PlayQuestion();
    }
    // A table that can never be completed would leave the learner stuck: it is skipped.
    std::string problem = Problem(*tab);
    if (!problem.empty()) {
        world().log().Error(LoadingManager::ActiveSceneName(world()) + ": table " + tab->id +
                            " skipped: " + problem);
        CheckHolderIfActivityComplete();
        return;
    }
    const std::size_t n = tab->label.size();
    std::vector<std::string> options{"none"};
    options.insert(options.end(), tab->label.begin(), tab->label.end());
    for (std::size_t i = 0; i < n; ++i) {
        Node* row = world().Instantiate(kRowTemplate, choicesHolder.get(), Placement::KeepLocalPosition);
        GraphInputHandler* input = row ? row->GetComponent<GraphInputHandler>() : nullptr;
        if (!input) {
            world().log().Error(LoadingManager::ActiveSceneName(world()) + ": the row template " +
                                kRowTemplate + " has no GraphInputHandler");
            if (row) world().Destroy(row);
            continue;
        }
        dataDict[tab->label[i]] = tab->labelValue[i];
        row->SetName("Graph Input");
        row->SetAsLastSibling();
        Node* first = row->Child(0);
        if (Dropdown* dropdown = first ? first->GetComponent<Dropdown>() : nullptr) {
            // The template's list is one option tall; the list holds n + 1 options.
            dropdown->listHeight *= static_cast<float>(n + 1);
            dropdown->ClearOptions();
            dropdown->AddOptions(options);
        }
        input->Label(tab->label[i]);
        input->SetTabsAndGraphsGM(this);
        input->Value(tab->labelValue[i]);
    }
}

// Labels and values are counted apart and may be answered in any order. In a table of 3 rows, 3
// labels and 2 values do not complete it; the third value makes both counts 3, and CheckValues
// then ends the table.
void TabsAndGraphsGM::CheckLabels() {
    ++correctLabels;
    if (tab && correctLabels >= static_cast<int>(tab->label.size()) && correctLabels == correctValues)
        TableComplete();
}

void TabsAndGraphsGM::CheckValues() {
    ++correctValues;
    if (tab && correctValues >= static_cast<int>(tab->label.size()) && correctLabels == correctValues)
        TableComplete();
}

void TabsAndGraphsGM::TableComplete() {
    if (tab->graphScriptable)
        SetUpGraphManager();
    else
        CheckHolderIfActivityComplete();
}

void TabsAndGraphsGM::SetUpGraphManager() {
    GraphManager* graph = graphManager.get();
    if (!graph) {
        world().log().Error(LoadingManager::ActiveSceneName(world()) + ": no graph manager for table " +
                            tab->id + "; its graph is skipped");
        CheckHolderIfActivityComplete();
        return;
    }
    graph->SetupGraph(tab->graphScriptable);
}

// The index advances at once but the table changes only after the wait, so this must be called
// once per table: a second call would pass over one.
void TabsAndGraphsGM::CheckHolderIfActivityComplete() {
    ++currentQuestionIndex;
    StartRoutine(DelayCheck());
}

Routine TabsAndGraphsGM::DelayCheck() {
    co_await Wait(kBeforeNextTable);
    if (currentQuestionIndex < static_cast<int>(selectedAsset.size())) {
        // Old rows, counts and graph go before SetupAssets builds, as it adds to whatever is
        // there. ChangeTable indexes without a check and relies on the bounds test above.
        ResetTable();
        ChangeTable();
        if (GraphManager* graph = graphManager.get()) graph->ResetGraph();
        SetupAssets();
    } else {
        ShowEndPanel();
    }
}

void TabsAndGraphsGM::ResetTable() {
    correctLabels = 0;
    correctValues = 0;
    dataDict.clear();
    // The child count is read afresh on each turn, so the loop relies on Destroy detaching the
    // child at once.
    if (Node* holder = choicesHolder.get())
        while (holder->ChildCount() > 0) world().Destroy(holder->Child(holder->ChildCount() - 1));
}

void TabsAndGraphsGM::ChangeTable() {
    tab = selectedAsset[static_cast<std::size_t>(currentQuestionIndex)];
}

// Two tables at 100 each start the score at 200; tables that are skipped later count too.
void TabsAndGraphsGM::SetupScore() {
    finalScore = startScoreNumberOfItems * static_cast<int>(selectedAsset.size());
}

// With 30 left and 50 per miss, the score stops at 0 rather than -20.
void TabsAndGraphsGM::DeductScore() {
    finalScore = std::max(0, finalScore - deductionPerWrong);
}

void TabsAndGraphsGM::ShowEndPanel() {
    world().log().Info("finalScore : " + std::to_string(finalScore));
    EndPanel::Show(world());
}

}  // namespace talvo
