/*
 * Runs the frames of a world and manages the lifetime of its nodes and components. Wake announces
 * components and queues them in pendingStart_, RunStarts starts them, and from then on RunUpdates
 * calls them. Destroyed nodes move to graveyard_ and removed components are listed in
 * removedComponents_; their memory lasts until FlushDestroyed, so raw pointers gathered during a
 * pass stay usable. WakeTime looks at the same queues, the systems, the routines and the
 * components' timers to tell whether a frame has work or can be let pass.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/time/routine_handle.h"

namespace talvo {

World::World(WorldOptions options) : routines_(clock_, log_), scenes_(log_) {
    if (options.seed != 0) random_.Seed(options.seed);
    if (options.terminalLog) terminalSink_ = log_.AddSink(Log::Terminal(options.terminalVerbosity));
    active_ = std::make_unique<Scene>("", -1);
    active_->live_ = true;
    survivors_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    survivors_->live_ = true;
}

// A handle's start owned by the run needs the world, so it is defined with it.
void RoutineHandle::Start(World& world, Routine routine) {
    Kill();
    state_ = world.routines().Start(std::move(routine), nullptr);
}

World::~World() {
    // Free the live trees first (OnDestroy runs while every service still exists).
    UnloadScene(*active_);
    UnloadScene(*survivors_);
    // UnloadScene only fills graveyard_; this call runs the OnDestroy hooks, so it has to come
    // before the templates and systems go.
    FlushDestroyed();
    templates_.clear();
    systems_.clear();
}

namespace {

// After a frame with something due, this many more are stepped: layout settles, components
// that follow state (a mute button's picture) catch up, a finished routine's waiter resumes.
constexpr int kSettleFrames = 3;
// As for routines' waits: a time reached within this margin (float sums drift) counts as reached.
constexpr double kTimeEpsilon = 1e-7;

}  // namespace

// Advances the clock first, so that everything in the frame sees the new time. A due frame sets
// settleFrames_ to 3 and the next three quiet frames count it down to 0; while it is above 0,
// NextWake asks for a frame at once and SkipIdleFrames lets none pass.
void World::Step(double delta) {
    clock_.Advance(delta);
    const double now = clock_.time() + kTimeEpsilon;
    if (WakeTime(now) <= now)
        settleFrames_ = kSettleFrames;
    else if (settleFrames_ > 0)
        --settleFrames_;
    // Recorded after WakeTime has compared the two sizes, and before the phases, so a resize made
    // during this frame makes the next one due.
    steppedScreenSize_ = screenSize_;
    ActivatePendingScene();
    RunPhase(FramePhase::Input);
    RunStarts();
    RunPhase(FramePhase::Start);
    RunUpdates();
    RunPhase(FramePhase::Update);
    routines_.Step();
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Triggers);
    RunPhase(FramePhase::Layout);
    FlushDestroyed();
    RunPhase(FramePhase::Destroy);
}

double World::NextWake() const {
    if (settleFrames_ > 0) return clock_.time();
    double wake = WakeTime(clock_.time());
    // FeedTime counts here but not in SkipIdleFrames: a frame let pass serves it through
    // OnIdleFrame, so it must not end the skipping.
    for (const auto& system : systems_) wake = std::min(wake, system->FeedTime());
    return wake;
}

// Passes frames while the next one would still fall short of the wake time. With the clock at 0, a
// delta of 0.1 and a wake at 0.35, the frames at 0.1, 0.2 and 0.3 pass and the one at 0.4 is left
// for Step. The negated test on delta also turns away NaN.
int World::SkipIdleFrames(double delta, int most) {
    if (settleFrames_ > 0 || most <= 0 || !(delta > 0)) return 0;
    const double wake = WakeTime(clock_.time() + delta + kTimeEpsilon);
    int skipped = 0;
    while (skipped < most && clock_.time() + delta + kTimeEpsilon < wake) {
        clock_.Advance(delta);
        ++skipped;
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnIdleFrame();
    }
    return skipped;
}

// Goes from the cheap checks to the costly walk over the tree. A result at or before dueBy only
// says that something is due, as a still earlier wake may not have been looked at; a later result
// is the true minimum.
double World::WakeTime(double dueBy) const {
    const double now = clock_.time();
    if (!scenes_.pending_.empty() || !graveyard_.empty() || !removedComponents_.empty() ||
        screenSize_ != steppedScreenSize_)
        return now;
    // Components that can't start yet, being disabled or outside a live tree, stay queued without
    // making a frame due; otherwise one of them would keep the world from ever idling.
    for (const Ref<Component>& ref : pendingStart_) {
        const Component* c = ref.get();
        if (c && !c->started_ && c->IsActiveAndEnabled() && IsLive(c->node())) return now;
    }
    double wake = Component::kNever;
    for (const auto& system : systems_) {
        wake = std::min(wake, system->WakeTime());
        if (wake <= dueBy) return wake;
    }
    wake = std::min(wake, routines_.WakeTime());
    if (wake <= dueBy) return wake;
    ForEachLiveNode([&](Node& n) {
        for (auto& c : n.components_)
            if (c->started_ && c->IsActiveAndEnabled()) wake = std::min(wake, c->WakeTime());
        return wake <= dueBy;
    });
    return wake;
}

void World::RunPhase(FramePhase phase) {
    // Walks by index because OnPhase may make a system through World::System, which can reallocate
    // systems_. A system added this way still gets the current phase.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhase(phase);
}

// --- scenes ---

void World::ActivatePendingScene() {
    // Takes one queued load per frame, oldest first; later ones wait in pending_ and keep WakeTime
    // due.
    if (scenes_.pending_.empty()) return;
    auto op = scenes_.pending_.front();
    scenes_.pending_.erase(scenes_.pending_.begin());
    auto builder = scenes_.builders_.at(op->sceneName);

    // The old scene's OnDestroy hooks have all run before the builder makes anything for the new
    // one.
    UnloadScene(*active_);
    FlushDestroyed();
    pendingStart_.clear();

    auto scene = std::make_unique<Scene>(op->sceneName, op->buildIndex);
    // While building_ is set, RootTarget sends new root nodes to this scene and not to the old
    // one, which is still active_.
    building_ = scene.get();
    builder(*this);
    building_ = nullptr;
    active_ = std::move(scene);
    // IsLive needs this flag, so it is set before the wakes below: a node instantiated by an Awake
    // must count as live to be woken at once.
    active_->live_ = true;
    // A root may leave the scene while it wakes (DontDestroyOnLoad in Awake): wake the roots
    // the scene was built with, not whatever sits at each index afterwards. Roots made while
    // waking wake when they are made.
    std::vector<Node*> built;
    // These pointers outlast the wakes: DontDestroyOnLoad moves only the owning pointer, and
    // Destroy parks the node in graveyard_, which is not flushed until later in the frame.
    for (auto& root : active_->roots_) built.push_back(root.get());
    for (Node* root : built)
        if (root->activeInHierarchy()) Wake(*root);
    op->progress = 1;
    op->isDone = true;
    // Iterates over a copy, so a callback may add or remove callbacks. The operation is marked
    // done first, so they see it finished.
    auto callbacks = scenes_.callbacks_;
    for (auto& [id, callback] : callbacks) callback(*active_, LoadSceneMode::Single);
}

// Takes the roots out of the scene before notifying, so hooks that change scene.roots_ can't
// disturb the loop. Marking the root is enough for its whole tree, as IsLive judges a node by its
// root.
void World::UnloadScene(Scene& scene) {
    auto roots = std::move(scene.roots_);
    scene.roots_.clear();
    for (auto& root : roots) {
        // Read before destroyPending_ is set, because NotifyActiveChanged is told the state from
        // before the change.
        bool was = root->activeInHierarchy();
        root->destroyPending_ = true;
        root->scene_ = nullptr;
        root->NotifyActiveChanged(was);
        graveyard_.push_back(std::move(root));
    }
}

// --- frame passes ---

void World::RunStarts() {
    // Components made by a Start get theirs in the same pass, a few rounds deep.
    for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
        // Works on a taken list, so components queued by a Start land in pendingStart_ and wait
        // for the next round. What is left after eight rounds stays queued for the next frame.
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        bool ranAny = false;
        for (auto& ref : list) {
            Component* c = ref.get();
            // The same component can be queued twice if Wake reaches it again before its Start;
            // started_, set before the call, makes the second entry drop out here.
            if (!c || c->started_) continue;
            if (!c->IsActiveAndEnabled() || !IsLive(c->node())) {
                pendingStart_.push_back(ref);
                continue;
            }
            c->started_ = true;
            ranAny = true;
            c->Start();
        }
        // A round that only put waiting components back would repeat itself, so the pass ends.
        if (!ranAny) break;
    }
}

// Collects first and calls afterwards, so an Update may change the tree without upsetting the
// walk. Components added by an Update are not in the list and wait for a later frame.
void World::RunUpdates() {
    frameList_.clear();
    ForEachLiveNode([this](Node& n) {
        // Returning false only passes over this node; the walk still enters its children. Those
        // collected under an inactive parent are dropped by the IsActiveAndEnabled test before
        // Update, which also catches components switched off by an earlier Update.
        if (!n.activeSelf()) return false;
        for (auto& c : n.components_)
            if (c->started_ && c->enabled_ && !c->destroyPending_) frameList_.push_back(c.get());
        return false;
    });
    for (Component* c : frameList_)
        if (c->IsActiveAndEnabled()) c->Update();
}

namespace {

// Visits a node before its children; a true from any visit ends the whole walk. The child count is
// read again on each pass, so children appended meanwhile are visited too.
bool VisitTree(Node& node, const std::function<bool(Node&)>& visit) {
    if (visit(node)) return true;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (VisitTree(*node.Child(i), visit)) return true;
    return false;
}

}  // namespace

// A scene still being built is not walked, since active_ points to it only once its builder has
// returned.
void World::ForEachLiveNode(const std::function<bool(Node&)>& visit) const {
    for (const Scene* scene : {active_.get(), survivors_.get()})
        for (std::size_t i = 0; i < scene->roots_.size(); ++i)
            if (VisitTree(*scene->roots_[i], visit)) return;
}

// Runs Awake, then OnEnable, then queues for Start, component by component, and parents before
// children. The flags are set before each hook, so a nested or later Wake doesn't repeat it. The
// loops go by index because hooks may add components or children.
void World::Wake(Node& node) {
    if (!node.activeInHierarchy()) return;
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component* c = node.components_[i].get();
        if (c->destroyPending_) continue;
        if (!c->awakened_) {
            c->awakened_ = true;
            c->Awake();
            // Awake may have destroyed the component or switched its node off. It then gets
            // neither OnEnable nor a place in the queue; a later Wake takes up from there, as
            // awakened_ is already set.
            if (c->destroyPending_ || !node.activeInHierarchy()) continue;
        }
        if (c->enabled_ && !c->enabledNotified_) {
            c->enabledNotified_ = true;
            c->OnEnable();
        }
        if (!c->started_) pendingStart_.push_back(Ref<Component>(c));
    }
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        Node& child = *node.children_[i];
        if (child.active_) Wake(child);
    }
}

// Only roots carry a scene_, so the answer is found by climbing to the top. Templates and other
// detached trees have none there and are not live.
bool World::IsLive(const Node& node) const {
    const Node* n = &node;
    while (n->parent_) n = n->parent_;
    return n->scene_ && n->scene_->live_ && !n->destroyPending_;
}

Scene& World::RootTarget() {
    return building_ ? *building_ : *active_;
}

// --- the tree ---

Node& World::CreateNode(const std::string& name, Node* parent) {
    auto node = std::make_unique<Node>(*this, name);
    Node& ref = *node;
    if (parent) {
        node->parent_ = parent;
        parent->children_.push_back(std::move(node));
    } else {
        Scene& target = RootTarget();
        node->scene_ = &target;
        target.roots_.push_back(std::move(node));
    }
    return ref;
}

// The hooks run while the node is still attached, so they can reach its parent. The owning list is
// looked up after them, since they may have changed it.
void World::Destroy(Node* node) {
    if (!node || node->destroyPending_) return;
    bool was = node->activeInHierarchy();
    node->destroyPending_ = true;
    node->NotifyActiveChanged(was);
    std::vector<std::unique_ptr<Node>>* list = nullptr;
    if (node->parent_)
        list = &node->parent_->children_;
    else if (node->scene_)
        list = &node->scene_->roots_;
    if (!list) return;  // a detached tree: its owner frees it
    auto it = std::find_if(list->begin(), list->end(), [node](auto& p) { return p.get() == node; });
    // While UnloadScene holds the roots in its own list, a root destroyed by a hook isn't found
    // here; UnloadScene moves it to graveyard_ itself.
    if (it == list->end()) return;
    auto owned = std::move(*it);
    list->erase(it);
    owned->parent_ = nullptr;
    owned->scene_ = nullptr;
    graveyard_.push_back(std::move(owned));
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    component->StopAllRoutines();
    // OnDisable answers an earlier OnEnable, so a component that was never told it was enabled
    // hears nothing.
    if (component->enabledNotified_) {
        component->enabledNotified_ = false;
        component->OnDisable();
    }
    // Components of a node that is itself going are left to FreeTree, which calls their OnDestroy.
    if (!component->node_->IsDestroyPending()) removedComponents_.push_back(component);
}

void World::DontDestroyOnLoad(Node* node) {
    if (!node) return;
    if (node->parent_) {
        log_.Error("DontDestroyOnLoad only works for root nodes ('" + node->name() + "')");
        return;
    }
    Scene* from = node->scene_;
    // Detached nodes and nodes already among the survivors are left as they are.
    if (!from || from == survivors_.get()) return;
    auto it =
        std::find_if(from->roots_.begin(), from->roots_.end(), [node](auto& p) { return p.get() == node; });
    if (it == from->roots_.end()) return;
    auto owned = std::move(*it);
    from->roots_.erase(it);
    owned->scene_ = survivors_.get();
    survivors_->roots_.push_back(std::move(owned));
}

Node* World::FindWithTag(const std::string& tag) const {
    Node* found = nullptr;
    ForEachLiveNode([&](Node& n) {
        if (n.tag_ == tag && n.activeInHierarchy()) found = &n;
        return found != nullptr;
    });
    return found;
}

std::vector<Node*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<Node*> out;
    ForEachLiveNode([&](Node& n) {
        if (n.tag_ == tag && n.activeInHierarchy()) out.push_back(&n);
        return false;
    });
    return out;
}

// Calls OnDestroy throughout the tree before freeing any of it, so a hook can still reach the
// tree's other nodes. A parent comes before its children, but the stack takes siblings last to
// first: a root with children A and B goes root, B, A. Components that never woke get no
// OnDestroy.
void World::FreeTree(std::unique_ptr<Node> node) {
    std::vector<Node*> stack{node.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (std::size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            c->StopAllRoutines();
            if (c->awakened_) {
                c->awakened_ = false;
                c->OnDestroy();
            }
        }
        for (auto& child : n->children_) stack.push_back(child.get());
    }
    node.reset();
}

// Repeats until both lists are empty, because an OnDestroy may destroy more. Each round takes the
// lists over first, so such additions go to the next round.
void World::FlushDestroyed() {
    while (!graveyard_.empty() || !removedComponents_.empty()) {
        auto removed = std::move(removedComponents_);
        removedComponents_.clear();
        // Removed components go before the graves: their node may be in a grave of this same
        // round, and c->node_ must still exist here.
        for (Component* c : removed) {
            Node& owner = *c->node_;
            auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                                   [c](auto& p) { return p.get() == c; });
            if (it == owner.components_.end()) continue;
            auto owned = std::move(*it);
            owner.components_.erase(it);
            owned->StopAllRoutines();
            if (owned->awakened_) owned->OnDestroy();
        }
        auto graves = std::move(graveyard_);
        graveyard_.clear();
        for (auto& grave : graves) FreeTree(std::move(grave));
    }
}

// --- templates ---

void World::AddTemplate(const std::string& path, std::unique_ptr<Node> root) {
    templates_[path] = std::move(root);
}

// Frees the trees the earlier source made, so pointers FindTemplate returned for them are no
// longer valid. Templates given to AddTemplate under other paths stay.
void World::SetTemplateSource(std::function<std::unique_ptr<Node>(World&, const std::string&)> source) {
    for (const std::string& path : sourcedTemplates_) templates_.erase(path);
    sourcedTemplates_.clear();
    templateSource_ = std::move(source);
}

const Node* World::FindTemplate(const std::string& path) {
    auto it = templates_.find(path);
    if (it != templates_.end()) return it->second.get();
    // A template the source makes is kept, so the source is asked once per path. A null result
    // isn't remembered: the next call asks again and logs again on failure.
    if (templateSource_) {
        if (auto made = templateSource_(*this, path)) {
            Node* raw = made.get();
            templates_[path] = std::move(made);
            sourcedTemplates_.insert(path);
            return raw;
        }
    }
    log_.Error("Missing template '" + path + "'");
    return nullptr;
}

std::unique_ptr<Node> World::MakeDetachedNode(const std::string& name) {
    return std::make_unique<Node>(*this, name);
}

Node* World::Instantiate(const std::string& path, Node* parent, Placement placement) {
    const Node* original = FindTemplate(path);
    if (!original) return nullptr;
    return Instantiate(*original, parent, placement);
}

// Copies, redirects references, attaches, places and only then wakes, so Awake sees the final
// parent and position.
Node* World::Instantiate(const Node& original, Node* parent, Placement placement) {
    Vec3 worldPos = original.WorldPosition();
    Vec3 lossy = original.LossyScale();
    std::map<const Object*, Object*> map;
    auto copy = CloneTree(original, map);
    // Waits for the whole copy, as a reference may lead to a node that is cloned later than the
    // one holding it.
    RemapRefs(*copy, map);
    Node& node = *copy;
    if (parent) {
        node.parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        Scene& target = RootTarget();
        node.scene_ = &target;
        target.roots_.push_back(std::move(copy));
    }
    if (placement == Placement::KeepWorldPosition) {
        Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        // Divides out the parent's scale: a lossy scale of 2 under a parent of 4 gives a local
        // 0.5. A parent scale of 0 can't be divided out, so the lossy value is kept.
        node.rect_.localScale = {safeDiv(lossy.x, ps.x), safeDiv(lossy.y, ps.y), safeDiv(lossy.z, ps.z)};
        node.SetWorldPosition(worldPos);
    }
    // A copy placed under a detached parent stays asleep, since it isn't live.
    if (IsLive(node) && node.activeInHierarchy()) Wake(node);
    return &node;
}

// Records each original node and component with its copy in map, which RemapRefs needs afterwards.
// The copy's root has no parent or scene yet; the caller attaches it.
std::unique_ptr<Node> World::CloneTree(const Node& original, std::map<const Object*, Object*>& map) {
    auto node = std::make_unique<Node>(*this, original.name_);
    node->tag_ = original.tag_;
    node->active_ = original.active_;
    node->rect_ = original.rect_;
    map[&original] = node.get();
    for (auto& c : original.components_) {
        if (c->destroyPending_) continue;
        const ComponentType* type = types_.TypeOf(*c);
        if (!type) {
            log_.Error("A component of an unregistered type on '" + original.name_ + "' can't be copied");
            continue;
        }
        auto copy = type->clone(*c);
        copy->typeName_ = type->name;
        copy->node_ = node.get();
        map[c.get()] = copy.get();
        node->components_.push_back(std::move(copy));
    }
    for (auto& child : original.children_) {
        auto childCopy = CloneTree(*child, map);
        childCopy->parent_ = node.get();
        node->children_.push_back(std::move(childCopy));
    }
    return node;
}

namespace {

/// Points Refs that lead into the copied tree at the copy's own objects.
class RefRemapper : public FieldVisitor {
  public:
    explicit RefRemapper(const std::map<const Object*, Object*>& map) : map_(map) {}

    void Visit(const char*, FieldRef field) override { Remap(field); }

  private:
    // A reference whose target is in the map moves to the copy; null and targets outside the
    // copied tree stay as they are. So a copied button points to the copied panel, but still to
    // the same outside node.
    void Remap(FieldRef field) {
        switch (field.kind) {
            case FieldKind::NodeRef: {
                auto* target = static_cast<Node*>(field.ops->getPtr(field.ptr));
                if (auto it = map_.find(target); target && it != map_.end())
                    field.ops->setPtr(field.ptr, it->second);
                break;
            }
            case FieldKind::ComponentRef: {
                auto* target = static_cast<Component*>(field.ops->getPtr(field.ptr));
                if (auto it = map_.find(target); target && it != map_.end())
                    field.ops->setPtr(field.ptr, static_cast<Component*>(it->second));
                break;
            }
            case FieldKind::List: {
                std::size_t n = field.ops->size(field.ptr);
                // Elements go back through Remap, so lists of structs or of further lists are
                // followed to any depth.
                for (std::size_t i = 0; i < n; ++i) Remap(field.ops->element(field.ptr, i));
                break;
            }
            case FieldKind::Struct:
                field.ops->walk(field.ptr, *this);
                break;
            case FieldKind::Event:
                for (auto& binding : field.As<Event>().Bindings()) {
                    Component* target = binding.target.get();
                    if (auto it = map_.find(target); target && it != map_.end())
                        binding.target = static_cast<Component*>(it->second);
                }
                break;
            default:
                break;
        }
    }

    const std::map<const Object*, Object*>& map_;
};

}  // namespace

// Visits every node of the copy; the order doesn't matter, as the map is already complete.
void World::RemapRefs(Node& root, const std::map<const Object*, Object*>& map) {
    RefRemapper remapper(map);
    std::vector<Node*> stack{&root};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (auto& c : n->components_)
            if (const ComponentType* type = types_.TypeOf(*c)) type->walk(*c, remapper);
        for (auto& child : n->children_) stack.push_back(child.get());
    }
}

}  // namespace talvo
