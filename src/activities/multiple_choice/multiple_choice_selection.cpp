/*
 * Reads the key by which multiple-choice content is selected and words the log lines for a missing
 * counter or holder; both methods only report, so the caller decides how to go on.
 */
#include "activities/multiple_choice/multiple_choice_selection.h"

#include "flow/loading_manager.h"

namespace talvo {

// The key is returned even without a counter, so callers must check hasCounter before relying on a
// count.
SelectionKey MultipleChoiceSelection::Read(const Component& manager) {
    SelectionKey key = ReadSelectionKey(manager.world());
    if (!key.hasCounter)
        manager.LogError(key.sceneName + ": no repeat counter for this scene; its first holder is used");
    return key;
}

void MultipleChoiceSelection::ReportMissing(const Component& manager, const std::string& listName,
                                            int position, std::size_t size) {
    manager.LogError(LoadingManager::ActiveSceneName(manager.world()) + ": " + listName +
                     " has no content holder at " + std::to_string(position) + " (it holds " +
                     std::to_string(size) + ")");
}

}  // namespace talvo
