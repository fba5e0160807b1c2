/*
 * Checks authored flow, image and word records and writes what it finds into the given RuleReport.
 * Each Rules function takes its record as const, returns nothing and runs its checks
 * independently, so one record can collect several findings in a single pass. Flow names are
 * compared with the pack's scenes through the report, while the image and word checks look only at
 * their own lists.
 */
#include "content/flow.h"

namespace talvo {

void ScriptableFlow::Rules(const ScriptableFlow& flow, RuleReport& report) {
    report.NeedFirst(flow.nameOfScenesInFlow, "nameOfScenesInFlow", "at least one scene name");
    // The position in the path counts from 0: an unknown second name is reported at
    // /nameOfScenesInFlow/1. An empty list skips the loop and is left to NeedFirst.
    for (std::size_t i = 0; i < flow.nameOfScenesInFlow.size(); ++i)
        if (!report.HasScene(flow.nameOfScenesInFlow[i]))
            report.Warning("/nameOfScenesInFlow/" + std::to_string(i), "the name of a scene of the pack",
                           report.Quote(flow.nameOfScenesInFlow[i]) + " (no such scene)");
    // Only a surplus is reported, since a shorter list is valid: 3 contents for 2 names warns, 1
    // content for 2 names passes.
    if (flow.contentOfScenesInFlow.size() > flow.nameOfScenesInFlow.size())
        report.Warning("/contentOfScenesInFlow", "at most one entry per scene name",
                       std::to_string(flow.contentOfScenesInFlow.size()) + " entries for " +
                           std::to_string(flow.nameOfScenesInFlow.size()) + " scenes");
    // 0 is also the field's default, so a flow whose index was never filled in is reported too.
    if (flow.gameFlowIndex <= 0)
        report.Warning("/gameFlowIndex", "a flow index above 0", std::to_string(flow.gameFlowIndex));
    const std::string& c = flow.gameCategory;
    // The match is exact and case-sensitive, as in GameManager::HomeSceneOf: "Math" is reported
    // here and would lead to the general category screen there.
    if (c != "math" && c != "science" && c != "english")
        report.Warning("/gameCategory", "\"math\", \"science\" or \"english\"", report.Quote(c));
}

void ScriptableImageAssets::Rules(const ScriptableImageAssets& image, RuleReport& report) {
    report.NeedFirst(image.objectName, "objectName", "at least one name (readers use the first)");
}

void ScriptableWordAssets::Rules(const ScriptableWordAssets& word, RuleReport& report) {
    report.NeedFirst(word.objectName, "objectName", "at least one name (readers use the first)");
    report.NeedFirst(word.voiceOver, "voiceOver", "the word's spoken clip (readers use the first)");
}

}  // namespace talvo
