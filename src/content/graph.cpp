/*
 * Checks graph and table records and reports gaps as findings, leaving the records untouched. The
 * graph check wants an answer point and labels on both axes; the table check compares list sizes
 * and looks for repeated labels.
 */
#include "content/graph.h"

namespace talvo {

void GraphScriptable::Rules(const GraphScriptable& graph, RuleReport& report) {
    report.NeedFirst(graph.coordinates, "coordinates", "at least one answer point");
    // Each axis is tested separately, so a graph with neither set of labels gets two warnings.
    if (graph.xCoorData.labels.empty())
        report.Warning("/xCoorData/labels", "at least one axis label", "an empty list");
    if (graph.yCoorData.labels.empty())
        report.Warning("/yCoorData/labels", "at least one axis label", "an empty list");
}

void ScriptableTabsandGraphs::Rules(const ScriptableTabsandGraphs& tab, RuleReport& report) {
    if (tab.label.size() != tab.labelValue.size())
        report.Warning("/labelValue", "as many values as labels (" + std::to_string(tab.label.size()) + ")",
                       std::to_string(tab.labelValue.size()));
    // Each label is compared only with those before it, so the first use is never blamed: A, B, A
    // gives one warning, at /label/2.
    for (std::size_t i = 0; i < tab.label.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (tab.label[i] == tab.label[j])
                report.Warning("/label/" + std::to_string(i), "labels that differ",
                               report.Quote(tab.label[i]) + " again");
}

}  // namespace talvo
