/*
 * Runs a chosen topic from its first scene to its last and then returns to the category's topic
 * screen. SetupSelectedFlow resets the counters, stores the flow and loads scene 0; each
 * LoadNextFlow counts the scene being left, moves currentFlowIndex on and loads what follows. When
 * a scene arrives, OnSceneLoaded compares it with that index, tells ProgressService it began and
 * prefetches the next. One shared instance holds this state across scene changes.
 */
#include "flow/game_manager.h"

#include "content/flow.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "services/audio_manager.h"
#include "services/progress/progress_service.h"

namespace talvo {

Ref<GameManager> GameManager::instance;

namespace {

/// When a scene's repeat counter first exists: with the controller, or only from the first
/// flow's set-up (which writes 0 for every listed name).
enum class CounterFrom { Creation, FirstFlow };

// One row of the table below, from which the name list, the starting counters and the exported
// table are all built.
struct ActivityScene {
    const char* name;
    CounterFrom counterFrom;
};

// The controller's own activity scene names, in their fixed order: the one list of them (the
// pack tools read it through `talvo schema`).
constexpr ActivityScene kActivityScenes[] = {
    {"MCOneImageThreeChoices", CounterFrom::Creation},
    {"MCOneImageTwoChoices", CounterFrom::Creation},
    {"MCQuestionnaireThreeChoices", CounterFrom::Creation},
    {"MCQuestionnaireThreeImageChoices", CounterFrom::Creation},
    {"MCQuestionnaireTwoChoices", CounterFrom::Creation},
    {"StepByStep", CounterFrom::Creation},
    {"Story", CounterFrom::Creation},
    {"MatchingWordsToImage", CounterFrom::Creation},
    {"MatchingWordsToWords", CounterFrom::Creation},
    {"DragToTheBasket", CounterFrom::Creation},
    {"DragTheWordsToBasket", CounterFrom::Creation},
    {"FlashingCards", CounterFrom::Creation},
    {"MatchingImageToImage", CounterFrom::Creation},
    {"Moon Phases", CounterFrom::Creation},
    {"PatternsOfTheMoon", CounterFrom::Creation},
    {"Friction", CounterFrom::FirstFlow},
    {"TabularFormAndLineGraph", CounterFrom::Creation},
    {"SequencingEvents", CounterFrom::Creation},
    {"MyUnforgettableExperience", CounterFrom::Creation},
    {"MC1-Table-3-Choices", CounterFrom::Creation},
    {"StoryImageFocus", CounterFrom::Creation},
    {"StepByStepImageFocus", CounterFrom::Creation},
    {"MCQuestionnaireFourChoices", CounterFrom::Creation},
    {"MCOneImageFourChoices", CounterFrom::Creation},
    {"MCOneImageThreeImageChoices", CounterFrom::Creation},
};

}  // namespace

std::vector<std::string> GameManager::ActivitySceneNames() {
    std::vector<std::string> names;
    for (const ActivityScene& scene : kActivityScenes) names.emplace_back(scene.name);
    return names;
}

// Friction is the one name left out: RepeatCounterOf gives -1 for it until the first
// SetupSelectedFlow, then 0.
std::map<std::string, int> GameManager::InitialCounters() {
    std::map<std::string, int> counters;
    for (const ActivityScene& scene : kActivityScenes)
        if (scene.counterFrom == CounterFrom::Creation) counters[scene.name] = 0;
    return counters;
}

std::vector<NamedTable> GameManager::Tables() {
    NamedTable table{"activityScenes", {}};
    for (const ActivityScene& scene : kActivityScenes)
        table.rows.push_back(
            {{"scene", scene.name},
             {"counterFrom", scene.counterFrom == CounterFrom::Creation ? "creation" : "firstFlow"}});
    return {table};
}

// Keys match exactly; an empty category, the state before any choice, falls through to the general
// screen.
std::string GameManager::HomeSceneOf(const std::string& category) {
    if (category == "math") return "MathSelectionScreen";
    if (category == "english") return "EnglishSelectionScreen";
    if (category == "science") return "ScienceSelectionScreen";
    return "CategorySelectionScreen";
}

// The first controller to wake becomes the shared instance and the only one to listen for loaded
// scenes. A later one is destroyed without registering, so its loadedCallback_ stays 0.
void GameManager::Awake() {
    world().app().SetKeepScreenAwake(true);
    if (!instance) {
        instance = this;
        loadedCallback_ =
            world().scenes().AddLoadedCallback([this](Scene& scene, LoadSceneMode) { OnSceneLoaded(scene); });
    } else if (instance.get() != this) {
        world().Destroy(static_cast<Component*>(this));
    }
    world().DontDestroyOnLoad(&node());
}

// The callback captures this, so it must be removed before the object goes. The pointer comparison
// keeps a departing duplicate from clearing the live instance.
void GameManager::OnDestroy() {
    if (loadedCallback_ != 0) world().scenes().RemoveLoadedCallback(loadedCallback_);
    loadedCallback_ = 0;
    if (instance.get() == this) instance.Reset();
}

// Reacts only when the loaded scene is the one the flow now expects. After the last scene the
// index equals the list size, so the arrival of the topic screen is ignored.
void GameManager::OnSceneLoaded(Scene& scene) {
    if (!selectedFlow) return;
    const std::vector<std::string>& scenes = selectedFlow->nameOfScenesInFlow;
    const auto at = static_cast<std::size_t>(currentFlowIndex);
    if (currentFlowIndex < 0 || at >= scenes.size() || scenes[at] != scene.name()) return;
    // Comes before the check for a next scene, so that the last scene is also recorded as begun.
    // With 3 scenes, index 1 prefetches scenes[2] and index 2 prefetches nothing.
    world().System<ProgressService>().SceneBegan();
    if (at + 1 >= scenes.size()) return;
    world().scenes().Prefetch(scenes[at + 1]);
}

int GameManager::RepeatCounterOf(const std::string& sceneName) const {
    auto it = repeatableScenesDict.find(sceneName);
    return it == repeatableScenesDict.end() ? -1 : it->second;
}

void GameManager::ResetDictionaryValues() {
    // Counters added on the way for scenes outside the list count within one flow too, so a
    // new flow starts them again at 0 rather than where the last flow left them.
    for (auto& entry : repeatableScenesDict) entry.second = 0;
    // Indexing the map also creates entries that are missing, which is how a FirstFlow name gets
    // its counter.
    for (const std::string& name : scenesInDisctionary) repeatableScenesDict[name] = 0;
}

void GameManager::SetupSelectedFlow(const ScriptableFlow* scriptableFlow) {
    ResetDictionaryValues();
    // Set before the null check, so passing null also drops the previous flow. Index and flow must
    // both be in place before the load below, because OnSceneLoaded reads them when the scene
    // arrives.
    selectedFlow = scriptableFlow;
    currentFlowIndex = 0;
    if (!scriptableFlow) {
        LogError("You are in DEBUG mode or NO SCREEN FLOW");
        return;
    }
    // A missing category is logged and the previous one kept, so the way home leads to the topic
    // screen last used. The flow index below is treated the same way.
    if (scriptableFlow->gameCategory.empty())
        LogError("Missing game category - SetupSelectedFlow");
    else
        selectedCategory = scriptableFlow->gameCategory;
    if (scriptableFlow->gameFlowIndex <= 0)
        LogError("Missing game category - SetupSelectedFlowINDEX");
    else
        selectedCategoryIndex = scriptableFlow->gameFlowIndex;

    if (scriptableFlow->nameOfScenesInFlow.empty()) {
        // Nothing to play: go back where the learner came from instead of reading past the list.
        LogError("Flow '" + scriptableFlow->title + "' has no scene names");
        ReturnToHomeCategory();
        return;
    }
    // Reached only by a flow with scenes, so an empty one is never recorded as started. It
    // precedes the load, so the topic is open before OnSceneLoaded reports SceneBegan.
    world().System<ProgressService>().TopicStarted(scriptableFlow->id, scriptableFlow->title,
                                                   scriptableFlow->gameCategory);
    LoadingManager::Load(world(), scriptableFlow->nameOfScenesInFlow.front());
}

void GameManager::LoadNextFlow() {
    // Stops sound from the scene being left, even when no flow is selected and nothing gets
    // loaded.
    if (AudioManager::instance) AudioManager::instance->StopVOSFX();
    if (!selectedFlow) {
        LogError("You are in DEBUG mode or NO SCREEN FLOW");
        return;
    }
    const std::vector<std::string>& scenes = selectedFlow->nameOfScenesInFlow;
    // Also catches a further call after the flow has ended: the index then stays at the list size,
    // so no counter rises and TopicFinished is not repeated.
    if (currentFlowIndex < 0 || currentFlowIndex >= static_cast<int>(scenes.size())) {
        // The flow is already over (or never had scenes): there is no scene being left.
        LogError("The flow has no scene at position " + std::to_string(currentFlowIndex));
        ReturnToHomeCategory();
        return;
    }
    const std::string& leaving = scenes[currentFlowIndex];
    auto it = repeatableScenesDict.find(leaving);
    // A listed scene goes from 0 to 1 on its first exit. A scene without an entry is added at 0 on
    // that exit and rises from the next one.
    if (it != repeatableScenesDict.end()) {
        ++it->second;
    } else {
        repeatableScenesDict[leaving] = 0;
        LogError("Missing scene name adding in dict");
    }
    ProgressService& progress = world().System<ProgressService>();
    // The scene is ended before the index moves and before the topic can finish, so
    // ProgressService hears of the last scene first and the whole topic after it.
    progress.SceneEnded(leaving);
    ++currentFlowIndex;
    // With 2 scenes, leaving index 0 loads scenes[1]; leaving index 1 makes the index 2, so the
    // topic finishes and the topic screen loads.
    if (currentFlowIndex < static_cast<int>(scenes.size())) {
        LoadingManager::Load(world(), scenes[currentFlowIndex]);
    } else {
        progress.TopicFinished();
        ReturnToHomeCategory();
    }
}

// Uses the stored category rather than the flow's own, so it also works for a flow whose category
// is empty.
void GameManager::ReturnToHomeCategory() {
    LoadingManager::Load(world(), HomeSceneOf(selectedCategory));
}

// A missing name is logged and stored as 1, the same result as adding 1 to a counter at 0. The
// position in the flow is not touched.
void GameManager::ForceAddRepeatingSceneDict(std::string sceneName) {
    auto it = repeatableScenesDict.find(sceneName);
    if (it == repeatableScenesDict.end()) {
        LogError("Missing scene name adding in dict");
        repeatableScenesDict[sceneName] = 1;
        return;
    }
    ++it->second;
}

// The question itself uses up the answer, so call it once per decision. Names already in the list
// get false on their first request, and starting a new flow does not clear the list.
bool GameManager::NeedTutorial(const std::string& sceneName) {
    for (const std::string& name : ScenesThatDontNeedTutorial)
        if (name == sceneName) return false;
    ScenesThatDontNeedTutorial.push_back(sceneName);
    return true;
}

}  // namespace talvo
