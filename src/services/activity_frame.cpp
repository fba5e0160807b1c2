/*
 * Shared steps that activities call from their own start and finish code: free functions that keep
 * no state and take the World on each call. BeginActivity gathers the Fin button and the welcome
 * panel and hides the button; ReadSelectionKey and CategoryAssetSetup turn what GameManager holds
 * into a content choice. ShowEndPanelOnce asks the scene itself whether an end panel is already
 * there.
 */
#include "services/activity_frame.h"

#include "flow/game_manager.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "services/welcome_manager.h"

namespace talvo {

ActivityStart BeginActivity(World& world) {
    ActivityStart found;
    found.finButton = FindFinButton(world);
    found.welcomeManager = FindWelcomeManager(world);
    HideFinButton(found.finButton);
    return found;
}

Ref<Node> FindFinButton(World& world) {
    return world.FindWithTag("Fin");
}

void HideFinButton(const Ref<Node>& fin) {
    if (fin) fin->SetActive(false);
}

Ref<WelcomeManager> FindWelcomeManager(World& world) {
    return world.FindFirstObjectOfType<WelcomeManager>();
}

ActivityCategory ReadActivityCategory(World& world) {
    const std::string category = GameManager::instance ? GameManager::instance->SelectedCategory() : "";
    if (category == "math") return ActivityCategory::Math;
    if (category == "science") return ActivityCategory::Science;
    if (category == "english") return ActivityCategory::English;
    world.log().Info("Missing category");
    return ActivityCategory::Missing;
}

void CategoryAssetSetup(World& world, const std::function<void()>& sortAssetsMath,
                        const std::function<void()>& sortAssetsScience,
                        const std::function<void()>& sortAssetsEnglish) {
    switch (ReadActivityCategory(world)) {
        case ActivityCategory::Math:
            if (sortAssetsMath) sortAssetsMath();
            break;
        case ActivityCategory::Science:
            if (sortAssetsScience) sortAssetsScience();
            break;
        case ActivityCategory::English:
            if (sortAssetsEnglish) sortAssetsEnglish();
            break;
        case ActivityCategory::Missing:
            break;
    }
}

// Without a GameManager the key holds the scene name and defaults. A negative counter means no
// entry: -1 gives hasCounter false and repeatCounter 0, while a stored 0 gives true and 0, so only
// hasCounter tells them apart.
SelectionKey ReadSelectionKey(World& world) {
    SelectionKey key;
    key.sceneName = LoadingManager::ActiveSceneName(world);
    if (!GameManager::instance) return key;
    key.flowIndex = GameManager::instance->SelectedCategoryIndex();
    int counter = GameManager::instance->RepeatCounterOf(key.sceneName);
    key.hasCounter = counter >= 0;
    key.repeatCounter = key.hasCounter ? counter : 0;
    return key;
}

// PickHolder also comes here for a null slot: "at 1 (it holds 4)" means slot 1 exists but is
// unset, while "at 4 (it holds 4)" is past the end.
void ReportMissingHolder(World& world, const std::string& listName, int index, std::size_t size) {
    world.log().Error(listName + " has no content holder at " + std::to_string(index) + " (it holds " +
                      std::to_string(size) + ")");
}

bool EndPanelShown(World& world) {
    return world.FindWithTag("CongratulatoryPanel") != nullptr;
}

Node* ShowEndPanel(World& world) {
    Node* canvas = world.FindWithTag("GameCanvas");
    if (!canvas) world.log().Error("No GameCanvas for the end panel: it is placed at the top of the scene");
    return world.Instantiate("Prefabs/CongratulatoryPanel", canvas, false);
}

// False covers both a panel already present and one that could not be made. The guard goes by tag,
// so the prefab must carry CongratulatoryPanel for a second call to be refused.
bool ShowEndPanelOnce(World& world) {
    if (EndPanelShown(world)) return false;
    return ShowEndPanel(world) != nullptr;
}

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement is not scanned again; `from`
    // must not be empty, or the loop would keep matching.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string stringFormatFixer(std::string message) {
    ReplaceAll(message, "\\t", "\t");
    ReplaceAll(message, "\\n", "\n");
    return message;
}

}  // namespace talvo
