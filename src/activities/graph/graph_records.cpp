#include "activities/graph/graph.h"
#include "activities/graph/graph_types.h"
#include "platform/core/type_registry.h"

namespace talvo {

// Graphs and tables: each record type under its name and authoring menu path.
void RegisterGraphRecords(RecordRegistry& r) {
    r.Register<GraphScriptable>("GraphScriptable", "Graph/ScriptableGraph");
    r.Register<ScriptableGraphHolder>("ScriptableGraphHolder", "Graph/ScriptableGraphHolder");
    r.Register<ScriptableTabsandGraphs>("ScriptableTabsandGraphs",
                                        "TalvoData/Tabular Form and Graphs Answer");
    r.Register<ScriptableTabsHolder>("ScriptableTabsHolder", "Graph/ScriptableTabHolder");
}

}  // namespace talvo
