#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"
#include "platform/ui/canvas_group.h"

namespace talvo {

class Scene;
class World;
struct AsyncOperation;
enum class LoadSceneMode;

enum class FadeType { FADE_IN = 0, FADE_OUT = 1 };

/// The run's one scene loader: a full-screen cover that comes up and blocks input while the
/// next scene loads, and fades away in ten steps once it is there.
class LoadingManager : public Component {
  public:
    static Ref<LoadingManager> instance;

    Ref<CanvasGroup> canvasGroup;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Loads the scene with this build index (or name) behind the cover; returns at once.
    void LoadScene(int index);
    void LoadScene(std::string sceneName);
    std::string GetActiveSceneName() const;

    /// Loads through the live loader; without one, logs an error and loads directly.
    static void Load(World& world, const std::string& sceneName);
    /// The active scene's name, asked of the platform.
    static std::string ActiveSceneName(World& world);

    /// Fades running now (the cover lets input through only when the last one ends).
    int RunningFades() const { return runningFades_; }

    template <class M>
    static void Methods(M& m) {
        m("LoadScene", static_cast<void (LoadingManager::*)(std::string)>(&LoadingManager::LoadScene));
        m("LoadSceneByIndex", static_cast<void (LoadingManager::*)(int)>(&LoadingManager::LoadScene));
    }

  private:
    // A scene is named by build index (index >= 0) or by name.
    struct Target {
        int index = -1;
        std::string name;
    };

    void OnSceneLoaded(Scene& scene, LoadSceneMode mode);
    // The routines are owned by the run: they outlive the scene change. They hold the loader
    // weakly and end quietly if it goes.
    static Routine _LoadScene(Ref<LoadingManager> loader, Target target);
    static Routine _CanvasFade(Ref<LoadingManager> loader, FadeType fade, Target target);
    enum class LearnerInput { Blocked, Taken };
    void SetLearnerInput(LearnerInput input);

    int loadedCallback_ = 0;
    int runningFades_ = 0;
};

}  // namespace talvo
