#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "activities/kit/content_selection.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace talvo {

struct AudioClip;
class GraphManager;
class Node;
class QuestionManager;
class Text;
class WelcomeManager;
struct ScriptableTabsHolder;
struct ScriptableTabsandGraphs;

/// The tables-and-graphs activity ("TabularFormAndLineGraph"): the learner fills in a table,
/// choosing each row's label from a dropdown and typing its value; a table whose record carries
/// a graph then has it plotted; table after table of one holder, then the end panel. A score
/// starts at `startScoreNumberOfItems` per table and loses `deductionPerWrong` per missed graph
/// line, never below 0; it is kept, not shown, and logged when the end panel opens.
class TabsAndGraphsGM : public Component {
  public:
    using Holder = ScriptableTabsHolder;
    /// Resource path of the table row.
    static constexpr const char* kRowTemplate = "Prefabs/GraphInputWithDropdown";

    std::vector<const Holder*> math_54;
    std::vector<const ScriptableTabsandGraphs*> selectedAsset;
    const ScriptableTabsandGraphs* tab = nullptr;
    /// Label to value of the rows of the table in play.
    std::map<std::string, int> dataDict;
    Ref<WelcomeManager> welcomeManager;
    Ref<GraphManager> graphManager;
    Ref<Node> choicesHolder;
    Ref<Text> direction;
    Ref<Text> question;
    const AudioClip* questionVO = nullptr;
    Ref<QuestionManager> questionManager;
    int correctLabels = 0;
    int correctValues = 0;
    int currentQuestionIndex = 0;
    int startScoreNumberOfItems = 100;
    int deductionPerWrong = 0;
    int finalScore = 0;

    static std::span<const SelectionRow<TabsAndGraphsGM>> Selection();

    void Start() override;

    /// Chooses the tables and shows the first; bound by the scene author to the start control.
    void StartTheGame();
    /// One more row's label, or value, is answered.
    void CheckLabels();
    void CheckValues();
    /// The table in play, with its graph if any, is finished: the next one after a second.
    void CheckHolderIfActivityComplete();
    /// Clears the rows of the table in play.
    void ResetTable();
    /// One missed graph line.
    void DeductScore();

    template <class V>
    void Fields(V& v) {
        v("math_54", math_54);
        v("selectedAsset", selectedAsset);
        v("tab", tab);
        v("welcomeManager", welcomeManager);
        v("graphManager", graphManager);
        v("choicesHolder", choicesHolder);
        v("direction", direction);
        v("question", question);
        v("questionVO", questionVO);
        v("questionManager", questionManager);
        v("correctLabels", correctLabels);
        v("correctValues", correctValues);
        v("currentQuestionIndex", currentQuestionIndex);
        v("startScoreNumberOfItems", startScoreNumberOfItems);
        v("deductionPerWrong", deductionPerWrong);
        v("finalScore", finalScore);
    }
    template <class M>
    static void Methods(M& m) {
        m("StartTheGame", &TabsAndGraphsGM::StartTheGame);
    }

    /// Why a table cannot be played ("" when it can): no labels, labels and values of unequal
    /// length, a label given twice.
    static std::string Problem(const ScriptableTabsandGraphs& table);

  private:
    void CategoryAssetSetup();
    void sortAssetsMath();
    void SetupAssets();
    void SetUpGraphManager();
    void ChangeTable();
    void SetupScore();
    void ShowEndPanel();
    void TableComplete();
    Routine DelayCheck();
};

}  // namespace talvo
