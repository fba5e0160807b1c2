/*
 * Supplies the parts of content selection that do not depend on a manager's type: reading the
 * selection state of the running game, naming enum values and wording the log lines. Choose, a
 * template in the header, calls ReadCategory first and ReadKey only once the table has a row for
 * that category. It then finds a row by flow index and, for rows that need one, a position by
 * repeat counter. Nothing is cached here, so every read reflects GameManager and LoadingManager at
 * the time of the call.
 */
#include "activities/kit/content_selection.h"

#include "flow/game_manager.h"
#include "flow/loading_manager.h"
#include "platform/core/world.h"

namespace talvo {

// Without a GameManager the category is the empty string, which matches no name and so ends in the
// Missing branch. The comparison is case-sensitive: "Math" also gives Missing.
ActivityCategory ContentSelection::ReadCategory(World& world) {
    const std::string category = GameManager::instance ? GameManager::instance->SelectedCategory() : "";
    if (category == "math") return ActivityCategory::Math;
    if (category == "science") return ActivityCategory::Science;
    if (category == "english") return ActivityCategory::English;
    world.log().Info("Missing category");
    return ActivityCategory::Missing;
}

SelectionKey ContentSelection::ReadKey(World& world) {
    SelectionKey key;
    // The scene name is filled in before the early return, so a key read without a GameManager
    // still names its scene, with flow index 0 and no counter.
    key.sceneName = LoadingManager::ActiveSceneName(world);
    if (!GameManager::instance) return key;
    key.flowIndex = GameManager::instance->SelectedCategoryIndex();
    int counter = GameManager::instance->RepeatCounterOf(key.sceneName);
    // A negative counter means the scene has no entry. It is stored as 0 to stay usable as a list
    // position: -1 becomes hasCounter false with position 0, while 2 becomes true with position 2.
    key.hasCounter = counter >= 0;
    key.repeatCounter = key.hasCounter ? counter : 0;
    return key;
}

const char* CategoryKeyOf(ActivityCategory category) {
    switch (category) {
        case ActivityCategory::Math:
            return "math";
        case ActivityCategory::Science:
            return "science";
        case ActivityCategory::English:
            return "english";
        // Missing shares the empty result after the switch. Leaving out a default label lets a
        // compiler warn when a new category is not handled here.
        case ActivityCategory::Missing:
            break;
    }
    return "";
}

const char* HolderAtName(HolderAt holderAt) {
    switch (holderAt) {
        case HolderAt::RepeatCounter:
            return "repeatCounter";
        case HolderAt::First:
            return "first";
        case HolderAt::WholeList:
            return "wholeList";
        case HolderAt::Single:
            return "single";
    }
    return "";
}

void ContentSelection::ReportEmptyHolder(const Component& manager, const std::string& holderId,
                                         const char* listName) {
    manager.LogError(LoadingManager::ActiveSceneName(manager.world()) + ": holder \"" + holderId + "\" of " +
                     listName + " has no items");
}

void ContentSelection::ReportEmptyEntries(const Component& manager, const std::string& where,
                                          std::size_t count) {
    manager.LogError(LoadingManager::ActiveSceneName(manager.world()) + ": " + where + " has " +
                     std::to_string(count) + (count == 1 ? " empty entry" : " empty entries") + "; skipped");
}

void ContentSelection::ReportUnsetHolder(const Component& manager, const char* fieldName) {
    manager.LogError(LoadingManager::ActiveSceneName(manager.world()) + ": " + fieldName +
                     " holds no content");
}

void ContentSelection::ReportMissingCounter(const Component& manager, const SelectionKey& key) {
    manager.LogError(key.sceneName + ": no repeat counter for this scene; its first holder is used");
}

void ContentSelection::ReportNoRow(const Component& manager, const SelectionKey& key) {
    manager.LogError(key.sceneName + ": no content list for flow index " + std::to_string(key.flowIndex));
}

void ContentSelection::ReportMissingHolder(const Component& manager, const std::string& listName,
                                           int position, std::size_t size) {
    manager.LogError(LoadingManager::ActiveSceneName(manager.world()) + ": " + listName +
                     " has no content holder at " + std::to_string(position) + " (it holds " +
                     std::to_string(size) + ")");
}

}  // namespace talvo
