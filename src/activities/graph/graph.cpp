#include "activities/graph/graph.h"

namespace talvo {

// Graphs and tables that break these are skipped in play (one log line): errors, so that no
// learner meets one.
void GraphScriptable::Rules(const GraphScriptable& graph, RuleReport& report) {
    // The grid divides by the label counts, and a graph without points could never finish.
    if (graph.coordinates.empty()) report.Error("/coordinates", "at least one answer point", "an empty list");
    if (graph.xCoorData.labels.empty())
        report.Error("/xCoorData/labels", "at least one axis label", "an empty list");
    if (graph.yCoorData.labels.empty())
        report.Error("/yCoorData/labels", "at least one axis label", "an empty list");
}

void ScriptableTabsandGraphs::Rules(const ScriptableTabsandGraphs& tab, RuleReport& report) {
    if (tab.label.empty()) report.Error("/label", "at least one row label", "an empty list");
    if (tab.label.size() != tab.labelValue.size())
        report.Error("/labelValue", "as many values as labels (" + std::to_string(tab.label.size()) + ")",
                     std::to_string(tab.labelValue.size()));
    for (std::size_t i = 0; i < tab.label.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (tab.label[i] == tab.label[j])
                report.Error("/label/" + std::to_string(i), "labels that differ",
                             report.Quote(tab.label[i]) + " again");
    // Without it the question is silent for a learner who cannot read.
    report.NeedFirst(tab.questionVO, "questionVO", "the question's spoken clip (the first is played)");
}

}  // namespace talvo
