#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/log.h"
#include "platform/app/random.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"
#include "platform/time/clock.h"
#include "platform/time/routine_scheduler.h"

namespace talvo {

class World;

/// The passes of a frame, in the order the world runs them.
enum class FramePhase { Input, Start, Update, Routines, Tweens, Triggers, Layout, Destroy };

/// A per-world service with a part in the frame (event system, tweens, physics, layout, audio).
/// Made on first use by World::System<S>(), which calls S(World&).
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    /// Called once per frame for each phase; most systems act in one of them.
    virtual void OnPhase(FramePhase) {}
    /// The clock time of the next frame at which the system has something to do of its own
    /// accord (see Component::WakeTime); never by default.
    virtual double WakeTime() const { return Component::kNever; }
    /// Called for each frame SkipIdleFrames lets pass (the mixer keeps the sound going).
    virtual void OnIdleFrame() {}
    /// The clock time by which the system wants frames let pass to reach it (OnIdleFrame), with
    /// no frame stepped for it: a still screen wakes then (the mixer tops up its device).
    virtual double FeedTime() const { return Component::kNever; }
};

struct WorldOptions {
    std::uint32_t seed = 0;                                            // 0: seed from the device
    bool terminalLog = false;                                          // print log lines to standard error
    LogVerbosity terminalVerbosity = LogVerbosity::WarningsAndErrors;  // which of them
};

/// One run of the game: the scene tree, the clock, routines, scenes, templates, the type
/// registry, the log, the random source and the application services.
///
/// Frame order: scene activation, input, Start of new components, Update, routines, tweens,
/// trigger overlaps, layout, end-of-frame frees.
class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;

    /// Advances the clock by `delta` seconds and runs one frame.
    void Step(double delta);
    /// The clock time from which a frame has something to do: a scene to start, components to
    /// start or free, input, a running tween, a routine's wait running out, a component's or
    /// a system's own timer, the screen resized, or a few frames after any of these for what
    /// follows them (layout, components that follow state). At or before time(): the next frame.
    /// A system's FeedTime counts too: frames let pass up to it serve it.
    double NextWake() const;
    /// Lets up to `most` frames of `delta` seconds pass in which nothing is due, advancing the
    /// clock (and its frame count) as stepping them would, without running them. Returns how
    /// many passed; none when the next frame is due.
    int SkipIdleFrames(double delta, int most);

    Clock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }
    /// Empty at first: whoever makes the world registers the layer's types
    /// (layer/platform_types.h) and the game's before building scenes by name.
    TypeRegistry& types() { return types_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Application& app() { return app_; }

    /// The per-world system of type S, made on first use.
    template <class S>
    S& System() {
        auto it = systemIndex_.find(typeid(S));
        if (it != systemIndex_.end()) return static_cast<S&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<S>(*this));
        systemIndex_[typeid(S)] = systems_.size() - 1;
        return static_cast<S&>(*systems_.back());
    }

    // --- the tree ---

    /// A new node under `parent`, or at the top of the scene in play (or being built).
    Node& CreateNode(const std::string& name, Node* parent = nullptr);
    /// Detaches the node at once and frees it at the end of the frame.
    void Destroy(Node* node);
    /// Removes a component at the end of the frame; it takes no further part at once.
    void Destroy(Component* component);
    /// Moves a root node (and its tree) out of its scene, so that scene changes keep it.
    void DontDestroyOnLoad(Node* node);

    /// The first active, live node with this tag (tree order: scene in play, then survivors).
    Node* FindWithTag(const std::string& tag) const;
    std::vector<Node*> FindAllWithTag(const std::string& tag) const;
    /// The first live, not-removed component of type T on an active node.
    template <class T>
    T* FindFirstObjectOfType() const {
        T* found = nullptr;
        ForEachLiveNode([&](Node& n) {
            if (!n.activeInHierarchy()) return false;
            found = n.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    /// Every live component of type T on active nodes, in tree order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        ForEachLiveNode([&](Node& n) {
            if (n.activeInHierarchy())
                for (T* t : n.GetComponents<T>()) out.push_back(t);
            return false;
        });
        return out;
    }
    /// Calls `visit` on every node of the live trees in tree order until it returns true.
    void ForEachLiveNode(const std::function<bool(Node&)>& visit) const;

    // --- templates ---

    /// Stores a node tree as the template at `path` ("Prefabs/CongratulatoryPanel").
    void AddTemplate(const std::string& path, std::unique_ptr<Node> root);
    /// Makes templates on first use (the pack builds them from files). The templates the
    /// previous source made go with it: they are made again from the new one.
    void SetTemplateSource(std::function<std::unique_ptr<Node>(World&, const std::string&)> source);
    /// The template at `path`, or null with an error line naming it.
    const Node* FindTemplate(const std::string& path);
    /// A deep copy of the template at `path` under `parent` (null: top of the scene). Refs that
    /// point inside the template point inside the copy. Null (error line) when unknown.
    Node* Instantiate(const std::string& path, Node* parent = nullptr,
                      Placement placement = Placement::KeepLocalPosition);
    Node* Instantiate(const Node& original, Node* parent = nullptr,
                      Placement placement = Placement::KeepLocalPosition);
    /// A node tree that is not part of any scene (for building templates in code).
    std::unique_ptr<Node> MakeDetachedNode(const std::string& name);

    // --- scenes ---

    Scene& activeScene() { return *active_; }
    /// The holder of the nodes that survive scene changes.
    Scene& survivors() { return *survivors_; }

    /// The screen (window) size in pixels; the front end keeps it current.
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

  private:
    friend class Node;
    friend class Component;

    /// NextWake, stopping early at the first wake found at or before `dueBy`.
    double WakeTime(double dueBy) const;
    void ActivatePendingScene();
    void RunStarts();
    void RunUpdates();
    void FlushDestroyed();
    void RunPhase(FramePhase phase);
    Scene& RootTarget();
    void Wake(Node& node);
    void FreeTree(std::unique_ptr<Node> node);
    void UnloadScene(Scene& scene);
    std::unique_ptr<Node> CloneTree(const Node& original, std::map<const Object*, Object*>& map);
    void RemapRefs(Node& root, const std::map<const Object*, Object*>& map);
    bool IsLive(const Node& node) const;

    Clock clock_;
    Log log_;
    Random random_;
    Application app_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    TypeRegistry types_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> survivors_;
    Scene* building_ = nullptr;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<Component*> removedComponents_;
    std::vector<Ref<Component>> pendingStart_;
    std::map<std::string, std::unique_ptr<Node>> templates_;
    std::function<std::unique_ptr<Node>(World&, const std::string&)> templateSource_;
    std::set<std::string> sourcedTemplates_;  // the paths templateSource_ made
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::map<std::type_index, std::size_t> systemIndex_;
    std::vector<Component*> frameList_;
    Vec2 screenSize_{1920, 1080};
    Vec2 steppedScreenSize_{-1, -1};  // the screen size the last frame ran with
    int settleFrames_ = 0;            // frames still stepped after the last one with something due
    int terminalSink_ = 0;
};

}  // namespace talvo
