#include "flow/loading_manager.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/time/routine_handle.h"
#include "services/extended_lerp.h"

namespace talvo {

Ref<LoadingManager> LoadingManager::instance;

namespace {

constexpr double kFadeStep = 0.02;  // seconds between two steps of the cover
constexpr float kFadeOutStep = 0.1f;

float EaseFactorTime(World& world) {
    return static_cast<float>(5.0 * world.clock().fixedDeltaTime());
}

}  // namespace

void LoadingManager::Awake() {
    if (!instance) {
        instance = this;
        loadedCallback_ = world().scenes().AddLoadedCallback(
            [this](Scene& scene, LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    } else if (instance.get() != this) {
        world().Destroy(static_cast<Component*>(this));
    }
    world().DontDestroyOnLoad(&node());
}

void LoadingManager::Start() {
    canvasGroup = node().GetComponent<CanvasGroup>();
}

void LoadingManager::OnDestroy() {
    // Only the shared instance listens for loaded scenes.
    if (loadedCallback_ != 0) world().scenes().RemoveLoadedCallback(loadedCallback_);
    loadedCallback_ = 0;
    if (instance.get() == this) instance.Reset();
}

void LoadingManager::LoadScene(int index) {
    world().routines().Start(_LoadScene(this, Target{index, {}}), nullptr);
}

void LoadingManager::LoadScene(std::string sceneName) {
    world().routines().Start(_LoadScene(this, Target{-1, std::move(sceneName)}), nullptr);
}

std::string LoadingManager::GetActiveSceneName() const {
    return ActiveSceneName(world());
}

void LoadingManager::Load(World& world, const std::string& sceneName) {
    if (instance) {
        instance->LoadScene(sceneName);
        return;
    }
    world.log().Error("No LoadingManager: loading '" + sceneName + "' without the cover");
    world.scenes().LoadAsync(sceneName);
}

std::string LoadingManager::ActiveSceneName(World& world) {
    return world.activeScene().name();
}

void LoadingManager::SetLearnerInput(LearnerInput input) {
    if (canvasGroup) canvasGroup->blocksRaycasts = input == LearnerInput::Blocked;
}

void LoadingManager::OnSceneLoaded(Scene& scene, LoadSceneMode) {
    if (!canvasGroup) return;
    canvasGroup->alpha = 1;
    world().routines().Start(_CanvasFade(this, FadeType::FADE_OUT, Target{scene.buildIndex(), {}}), nullptr);
}

Routine LoadingManager::_LoadScene(Ref<LoadingManager> loader, Target target) {
    if (!loader) co_return;
    RoutineHandle fade;
    fade.Start(loader->world(), _CanvasFade(loader, FadeType::FADE_IN, std::move(target)));
    co_await fade;
}

Routine LoadingManager::_CanvasFade(Ref<LoadingManager> loader, FadeType fade, Target target) {
    if (!loader) co_return;
    World* world = &loader->world();
    ++loader->runningFades_;
    loader->SetLearnerInput(LearnerInput::Blocked);

    if (fade == FadeType::FADE_IN) {
        float accumulated = 0;
        std::shared_ptr<AsyncOperation> load = target.index >= 0 ? world->scenes().LoadAsync(target.index)
                                                                 : world->scenes().LoadAsync(target.name);
        // An unknown scene (already reported by the scene manager) has nothing to wait for.
        while (load && accumulated < 1) {
            if (!loader) co_return;
            loader->SetLearnerInput(LearnerInput::Blocked);
            // Added, not assigned: the sum may pass 1 before the load is complete.
            accumulated += load->progress;
            // Once the scene is in, the loaded callback owns the cover (opaque, then fading out).
            if (!load->isDone && loader->canvasGroup) {
                CanvasGroup& cover = *loader->canvasGroup;
                cover.alpha = ExtendedLerp::Smootherstep(cover.alpha, accumulated, EaseFactorTime(*world));
            }
            co_await Wait(kFadeStep);
        }
        load.reset();
    } else {
        while (loader && loader->canvasGroup && loader->canvasGroup->alpha > 0) {
            CanvasGroup& cover = *loader->canvasGroup;
            loader->SetLearnerInput(LearnerInput::Blocked);
            // A cover's alpha lives in 0..1: the last step lands on 0, not a hair below.
            float next = std::max(0.0f, cover.alpha - kFadeOutStep);
            cover.alpha = next;
            cover.alpha = ExtendedLerp::Smootherstep(cover.alpha, next, EaseFactorTime(*world));
            co_await Wait(kFadeStep);
        }
    }

    if (!loader) co_return;
    // Fades overlap around the moment a scene arrives: input passes only when the last ends.
    if (--loader->runningFades_ == 0) loader->SetLearnerInput(LearnerInput::Taken);
}

}  // namespace talvo
