/*
 * Records scene builders and queues load requests without building anything itself. Loading by
 * index resolves to a name through the build list, then takes the same path as loading by name.
 * The queue and the caller share one AsyncOperation, so progress written to it is seen by both.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/app/log.h"

namespace talvo {

void SceneManager::Register(const std::string& name, Builder builder) {
    // Registering a name again replaces its builder.
    builders_[name] = std::move(builder);
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    // A scene outside the build list can still be loaded by name, with index -1.
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(const std::string& name) {
    if (!Has(name)) {
        log_.Error("Scene '" + name + "' couldn't be loaded because it is not in the pack");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    op->buildIndex = BuildIndexOf(name);
    pending_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log_.Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    // A listed name without a builder still fails here, with the error for names.
    return LoadAsync(buildList_[buildIndex]);
}

void SceneManager::Prefetch(const std::string& name) const {
    if (prefetcher_ && Has(name)) prefetcher_(name);
}

int SceneManager::AddLoadedCallback(LoadedCallback callback) {
    callbacks_.emplace_back(nextCallbackId_, std::move(callback));
    return nextCallbackId_++;
}

void SceneManager::RemoveLoadedCallback(int id) {
    std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace talvo
