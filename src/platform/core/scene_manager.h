#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace talvo {

class World;
class Scene;
class Log;

/// A background scene load: progress runs 0..1 and the scene is activated when it is done.
struct AsyncOperation {
    std::string sceneName;
    int buildIndex = -1;
    float progress = 0;
    bool isDone = false;
};

enum class LoadSceneMode { Single };

/// Loads scenes by name or build index. A scene is made by its builder (authored scenes come
/// from the pack; tests register builders in code). Loading finishes at the start of the next
/// frame: the old scene's nodes are freed except the survivors, the new nodes wake, the
/// scene-loaded callbacks fire, and Start runs before that frame's Update.
class SceneManager {
  public:
    using Builder = std::function<void(World&)>;
    using LoadedCallback = std::function<void(Scene&, LoadSceneMode)>;
    /// Reads a scene's files ahead of its load, off the main thread (a pack's reader sets one).
    using Prefetcher = std::function<void(const std::string& name)>;

    explicit SceneManager(Log& log) : log_(log) {}

    /// Makes `name` loadable; its nodes are made by `builder` (CreateNode and Instantiate
    /// with no parent put roots into the scene being built).
    void Register(const std::string& name, Builder builder);
    /// The build list: scene names in build-index order.
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    int BuildIndexOf(const std::string& name) const;

    /// Starts loading; null (and an error line) when the scene is unknown.
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex);

    void SetPrefetcher(Prefetcher prefetcher) { prefetcher_ = std::move(prefetcher); }
    /// A hint that `name` is likely loaded next: its files may be read meanwhile. Nothing for
    /// an unknown scene or without a prefetcher; loading it works the same either way.
    void Prefetch(const std::string& name) const;

    /// Whether a load is under way: its scene arrives at the start of the next frame.
    bool Loading() const { return !pending_.empty(); }

    int AddLoadedCallback(LoadedCallback callback);
    void RemoveLoadedCallback(int id);

  private:
    friend class World;

    Log& log_;
    std::map<std::string, Builder> builders_;
    std::vector<std::string> buildList_;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
    std::vector<std::pair<int, LoadedCallback>> callbacks_;
    Prefetcher prefetcher_;
    int nextCallbackId_ = 1;
};

}  // namespace talvo
