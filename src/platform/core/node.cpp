/*
 * Keeps a tree of nodes in which each parent owns its children through unique_ptr and the top
 * nodes are owned by a scene's root list. Activity, scene, size and world position are not cached:
 * they are worked out by walking up parent_, so a change to one node shows in its whole subtree at
 * once. Changes that can switch a subtree on or off therefore read the old state first, edit the
 * tree, then compare and pass the difference to the components through NotifyActiveChanged or
 * World::Wake.
 */
#include "platform/core/node.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace talvo {

Node::Node(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Node::~Node() {
    // Children before components, deepest first, so nothing sees a half-freed parent.
    children_.clear();
    components_.clear();
}

bool Node::activeInHierarchy() const {
    // A pending destroy counts as inactive here, for the node and for everything below it.
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_ || n->destroyPending_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // the flag flips and no component is told.
    bool was = activeInHierarchy();
    active_ = active;
    NotifyActiveChanged(was);
}

void Node::NotifyActiveChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (now) {
        if (world_->IsLive(*this)) world_->Wake(*this);
        return;
    }
    // Going dark: routines end and enabled components hear OnDisable.
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // A child whose own flag is off was already dark, so its whole branch is skipped. The
        // starting node is exempt, since its own flag may be what just went off.
        if (n != this && !n->active_) continue;
        // Indexed rather than iterated, since OnDisable may attach a component and make the vector
        // reallocate.
        for (std::size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            c->StopAllRoutines();
            if (c->enabledNotified_) {
                // Cleared before the call, so a nested deactivation from OnDisable does not send
                // it twice.
                c->enabledNotified_ = false;
                c->OnDisable();
            }
        }
        for (auto& child : n->children_) stack.push_back(child.get());
    }
}

bool Node::IsDestroyPending() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->destroyPending_) return true;
    return false;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

namespace {

std::vector<std::unique_ptr<Node>>* ContainerOf(Node& node) {
    if (node.parent()) return const_cast<std::vector<std::unique_ptr<Node>>*>(&node.parent()->Children());
    return nullptr;
}

}  // namespace

void Node::SetParent(Node* parent, Placement placement) {
    // The same non-null parent is a no-op that keeps the sibling place. Null on a root goes on,
    // and moves it to the end of its scene's roots.
    if (parent == parent_ && parent) return;
    if (parent && IsAncestorOf(parent)) {
        world_->log().Error("Node '" + name_ + "' can't be moved under its own descendant '" + parent->name_ +
                            "'");
        return;
    }
    // These four readings depend on the old ancestors, so they are taken before the node is
    // unhooked.
    Vec3 worldPos = WorldPosition();
    Vec3 lossy = LossyScale();
    bool was = activeInHierarchy();
    bool wasLive = world_->IsLive(*this);

    // Take the node out of where it is.
    std::unique_ptr<Node> self;
    std::vector<std::unique_ptr<Node>>* from = ContainerOf(*this);
    Scene* oldScene = scene();
    if (!from && scene_) from = &scene_->roots_;
    if (from) {
        auto it = std::find_if(from->begin(), from->end(), [this](auto& p) { return p.get() == this; });
        if (it != from->end()) {
            // Ownership moves out first: erasing a slot that still held the node would free it.
            self = std::move(*it);
            from->erase(it);
        }
    }
    if (!self) {
        world_->log().Error("Node '" + name_ + "' can't be moved: it is not in a tree");
        return;
    }
    parent_ = parent;
    scene_ = nullptr;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        // A tree that had a scene stays in it; one without goes to the world's root target.
        Scene* target = oldScene ? oldScene : &world_->RootTarget();
        scene_ = target;
        target->roots_.push_back(std::move(self));
    }
    if (placement == Placement::KeepWorldPosition) {
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // Undoes the new parent's scale: a world scale of 2 under a parent scale of 4 gives a
        // local 0.5. On an axis where the parent's scale is 0, the world scale is stored as it is.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        rect_.localScale = {safeDiv(lossy.x, parentScale.x), safeDiv(lossy.y, parentScale.y),
                            safeDiv(lossy.z, parentScale.z)};
        SetWorldPosition(worldPos);
    }
    bool live = world_->IsLive(*this);
    // A subtree active both before and after entering a live scene shows no change in activity, so
    // NotifyActiveChanged would return without waking it.
    if (live && !wasLive) {
        if (activeInHierarchy()) world_->Wake(*this);
    } else {
        NotifyActiveChanged(was);
    }
}

int Node::SiblingIndex() const {
    const std::vector<std::unique_ptr<Node>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (scene_)
        list = &scene_->roots_;
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<Node>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (scene_)
        list = &scene_->roots_;
    if (!list || list->empty()) return;
    int current = SiblingIndex();
    int last = static_cast<int>(list->size()) - 1;
    index = std::clamp(index, 0, last);
    if (index == current) return;
    // The index is the final place: moving A to 2 in A B C D leaves B C D, then gives B C A D.
    auto self = std::move((*list)[current]);
    list->erase(list->begin() + current);
    list->insert(list->begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
    // Any huge index works, as SetSiblingIndex clamps it to the last place.
    SetSiblingIndex(1 << 30);
}
void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Node* Node::Find(const std::string& path) const {
    const Node* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Node* next = nullptr;
        // The first child with the name wins and there is no backtracking: with two siblings of
        // one name, only the first one's children are searched.
        for (auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(current == this ? nullptr : current);
}

std::string Node::Path() const {
    std::string path = name_;
    for (const Node* n = parent_; n; n = n->parent_) path = n->name_ + "/" + path;
    return path;
}

bool Node::IsAncestorOf(const Node* other) const {
    for (const Node* n = other; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

Vec2 Node::Size() const {
    // Recurses to the root, whose parent size counts as 0. With anchors 0 to 1, a parent width of
    // 400 and a sizeDelta of -20 give 380.
    return rect_.Size(parent_ ? parent_->Size() : Vec2{0, 0});
}

void Node::SetSize(Vec2 size) {
    rect_.SetSize(size, parent_ ? parent_->Size() : Vec2{0, 0});
}

Vec3 Node::LocalPosition() const {
    return rect_.LocalPosition(parent_ ? parent_->Size() : Vec2{0, 0});
}

void Node::SetLocalPosition(Vec3 position) {
    rect_.SetLocalPosition(position, parent_ ? parent_->Size() : Vec2{0, 0});
}

Vec3 Node::WorldPosition() const {
    if (!parent_) return LocalPosition();
    // A parent at 10 with scale 2 puts a local 3 at 16; SetWorldPosition inverts this as (16 - 10)
    // / 2.
    return parent_->WorldPosition() + parent_->LossyScale() * LocalPosition();
}

void Node::SetWorldPosition(Vec3 position) {
    if (!parent_) {
        SetLocalPosition(position);
        return;
    }
    Vec3 origin = parent_->WorldPosition();
    Vec3 scale = parent_->LossyScale();
    // Under a zero scale every local value lands on the parent's origin, so 0 is stored.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    Vec3 d = position - origin;
    SetLocalPosition({safeDiv(d.x, scale.x), safeDiv(d.y, scale.y), safeDiv(d.z, scale.z)});
}

Vec3 Node::LossyScale() const {
    Vec3 s = rect_.localScale;
    for (const Node* n = parent_; n; n = n->parent_) s = s * n->rect_.localScale;
    return s;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    // Taken before the move below empties the pointer; the component itself stays at the same
    // address.
    Component& c = *component;
    c.node_ = this;
    if (c.typeName_.empty())
        if (const ComponentType* type = world_->types().TypeOf(c)) c.typeName_ = type->name;
    components_.push_back(std::move(component));
    if (world_->IsLive(*this) && activeInHierarchy()) world_->Wake(*this);
    return c;
}

}  // namespace talvo
