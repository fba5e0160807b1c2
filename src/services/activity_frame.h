#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace talvo {

class Node;
class WelcomeManager;

/// The pieces every activity manager runs by convention (there is no common base class):
/// finding the Fin button and the welcome panel, the category dispatch, the content choice
/// by flow index and repeat counter, and the end panel.

enum class ActivityCategory { Math, Science, English, Missing };

/// What the first steps of the start sequence found; either may be null.
struct ActivityStart {
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;
};

/// Start sequence steps 1-3: find "Fin", find the first live WelcomeManager, hide "Fin".
ActivityStart BeginActivity(World& world);
/// The node tagged "Fin" (left as it is).
Ref<Node> FindFinButton(World& world);
void HideFinButton(const Ref<Node>& fin);
/// The scene's first live welcome panel.
Ref<WelcomeManager> FindWelcomeManager(World& world);

/// The selected category compared exactly; anything but "math", "science" and "english"
/// (or no flow controller) writes the info line "Missing category".
ActivityCategory ReadActivityCategory(World& world);
/// Calls the function of the selected category; null functions are skipped without a word.
void CategoryAssetSetup(World& world, const std::function<void()>& sortAssetsMath,
                        const std::function<void()>& sortAssetsScience,
                        const std::function<void()>& sortAssetsEnglish);

/// The flow index and the repeat counter of the active scene.
struct SelectionKey {
    std::string sceneName;
    int flowIndex = 0;
    int repeatCounter = 0;
    bool hasCounter = false;  // false when the counter map has no entry (the counter reads 0)
};
SelectionKey ReadSelectionKey(World& world);

/// Logs the one line for a content list without a holder at `index`.
void ReportMissingHolder(World& world, const std::string& listName, int index, std::size_t size);

/// `list[index]` when it exists and is set; otherwise null and one error line (never read
/// out of range).
template <class H>
const H* PickHolder(World& world, const std::vector<const H*>& list, int index, const std::string& listName) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() || !list[index]) {
        ReportMissingHolder(world, listName, index, list.size());
        return nullptr;
    }
    return list[index];
}

/// First-element rule: `list[0]`, or `fallback` for an empty list.
template <class T>
T FirstOr(const std::vector<T>& list, T fallback = T{}) {
    return list.empty() ? fallback : list.front();
}

/// End guard: an object tagged "CongratulatoryPanel" exists.
bool EndPanelShown(World& world);
/// Creates "Prefabs/CongratulatoryPanel" under the "GameCanvas" node, its layout kept local.
Node* ShowEndPanel(World& world);
/// ShowEndPanel unless an end panel exists; true when it made one.
bool ShowEndPanelOnce(World& world);

/// Turns the authored escape pairs backslash-t and backslash-n into a tab and a line break.
std::string stringFormatFixer(std::string message);

}  // namespace talvo
