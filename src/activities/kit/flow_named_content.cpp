/*
 * Answers which record the flow in play assigns to the active scene, and logs when that record has
 * an unusable type. Nothing is cached: each call to Named reads the flow, its position and the
 * scene again.
 */
#include "activities/kit/flow_named_content.h"

#include "content/flow.h"
#include "flow/game_manager.h"
#include "flow/loading_manager.h"
#include "platform/core/record.h"

namespace talvo {

const Record* FlowNamedContent::Named(World& world) {
    if (!GameManager::instance) return nullptr;
    const ScriptableFlow* flow = GameManager::instance->SelectedFlow();
    if (!flow) return nullptr;
    int at = GameManager::instance->CurrentFloxIndex();
    if (at < 0) return nullptr;
    auto position = static_cast<std::size_t>(at);
    // The two lists are read at the same index, so a position must lie inside both before either
    // is touched.
    if (position >= flow->contentOfScenesInFlow.size() || position >= flow->nameOfScenesInFlow.size())
        return nullptr;
    if (flow->nameOfScenesInFlow[position] != LoadingManager::ActiveSceneName(world)) return nullptr;
    return flow->contentOfScenesInFlow[position];
}

void FlowNamedContent::ReportWrongType(const Component& manager, const Record& named) {
    manager.LogError(LoadingManager::ActiveSceneName(manager.world()) + ": the flow names \"" + named.id +
                     "\", which this scene's activity does not read; its table decides");
}

}  // namespace talvo
