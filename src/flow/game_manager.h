#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/flow.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace talvo {

class Scene;

/// The run's one flow controller: the chosen topic, its category and flow index, the scene
/// in play and how often each activity scene has been left in this flow (repeat counters).
class GameManager : public Component {
  public:
    static Ref<GameManager> instance;

    std::string selectedCategory;  // empty: none
    int selectedCategoryIndex = 0;
    const ScriptableFlow* selectedFlow = nullptr;
    int currentFlowIndex = 0;
    std::vector<std::string> scenesInDisctionary = ActivitySceneNames();
    std::map<std::string, int> repeatableScenesDict = InitialCounters();
    std::vector<std::string> ScenesThatDontNeedTutorial;

    /// The controller's own activity scene names, in their fixed order.
    static std::vector<std::string> ActivitySceneNames();
    /// "activityScenes": each of those names with when its counter first exists ("creation", or
    /// "firstFlow" for a name whose counter only the first flow's set-up adds).
    static std::vector<NamedTable> Tables();
    /// The topic screen of a category: "MathSelectionScreen", "ScienceSelectionScreen",
    /// "EnglishSelectionScreen", or "CategorySelectionScreen" for any other key.
    static std::string HomeSceneOf(const std::string& category);

    void Awake() override;
    void OnDestroy() override;

    const ScriptableFlow* SelectedFlow() const { return selectedFlow; }
    void SetSelectedFlow(const ScriptableFlow* flow) { selectedFlow = flow; }
    const std::string& SelectedCategory() const { return selectedCategory; }
    void SetSelectedCategory(std::string category) { selectedCategory = std::move(category); }
    int SelectedCategoryIndex() const { return selectedCategoryIndex; }
    void SetSelectedCategoryIndex(int index) { selectedCategoryIndex = index; }
    int CurrentFloxIndex() const { return currentFlowIndex; }
    const std::map<std::string, int>& RepeatingScenesDict() const { return repeatableScenesDict; }
    void SetRepeatingScenesDict(std::map<std::string, int> counters) {
        repeatableScenesDict = std::move(counters);
    }
    /// The counter of `sceneName`, or -1 when the map has no entry for it.
    int RepeatCounterOf(const std::string& sceneName) const;

    /// Starts a flow: counters reset, category and flow index taken, its first scene loaded.
    void SetupSelectedFlow(const ScriptableFlow* scriptableFlow);
    /// Leaves the scene in play: its counter rises, the next scene (or the category's topic
    /// screen after the last) is loaded.
    void LoadNextFlow();
    /// Adds 1 to the counter of `sceneName`.
    void ForceAddRepeatingSceneDict(std::string sceneName);
    /// True the first time a scene name asks (and remembers it), false afterwards.
    bool NeedTutorial(const std::string& sceneName);
    /// Stepping back through a flow is not offered.
    void LoadPrevFlow() {}

    template <class V>
    void Fields(V& v) {
        v("selectedCategory", selectedCategory);
        v("selectedCategoryIndex", selectedCategoryIndex);
        v("selectedFlow", selectedFlow);
        v("currentFlowIndex", currentFlowIndex);
        v("scenesInDisctionary", scenesInDisctionary);
        v("ScenesThatDontNeedTutorial", ScenesThatDontNeedTutorial);
    }
    template <class M>
    static void Methods(M& m) {
        m("SetupSelectedFlow", &GameManager::SetupSelectedFlow);
        m("LoadNextFlow", &GameManager::LoadNextFlow);
        m("ForceAddRepeatingSceneDict", &GameManager::ForceAddRepeatingSceneDict);
        m("LoadPrevFlow", &GameManager::LoadPrevFlow);
    }

  private:
    /// Once a scene of the flow is in, the flow's next scene is read ahead while it plays.
    void OnSceneLoaded(Scene& scene);
    int loadedCallback_ = 0;

  public:
    /// The counters a new game starts with (the pack check walks flows from them too).
    static std::map<std::string, int> InitialCounters();

  private:
    void ResetDictionaryValues();
    void ReturnToHomeCategory();
};

}  // namespace talvo
