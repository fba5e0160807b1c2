#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/rect_transform.h"
#include "platform/core/ref.h"

namespace talvo {

/// What a node keeps when it moves under another parent (or a copy is placed under one).
enum class Placement { KeepLocalPosition, KeepWorldPosition };

class World;
class Scene;

/// A node of the scene tree: name, tag, active flag, parent, ordered children, a rect
/// transform and components. Nodes are made and freed through the World.
class Node : public Object {
  public:
    Node(World& world, std::string name);
    ~Node() override;
    Node(const Node&) = delete;

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    /// The node's own flag.
    bool activeSelf() const { return active_; }
    /// Its own flag and every ancestor's are set (and it is not detached for freeing).
    bool activeInHierarchy() const;
    /// Sets the own flag. Turning a subtree inactive ends its components' routines and sends
    /// OnDisable; turning it active wakes components that never woke and sends OnEnable.
    void SetActive(bool active);

    Node* parent() const { return parent_; }
    /// Moves this node under `parent` (null: to the top of its scene) at the end of its
    /// children, keeping its world position or its local one.
    void SetParent(Node* parent, Placement placement = Placement::KeepWorldPosition);
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    /// Position among the siblings (0 is drawn first, behind the others).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// The child with this name, or a descendant by a slash path ("Answers/Answer1").
    Node* Find(const std::string& path) const;
    /// The slash path from the root of its tree ("GameCanvas/Answers/Answer1").
    std::string Path() const;
    /// True when `other` is this node or below it.
    bool IsAncestorOf(const Node* other) const;

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }
    /// The size of the node's rectangle in its parent's units (through stretching anchors).
    Vec2 Size() const;
    void SetSize(Vec2 size);
    /// The centre relative to the parent's centre, in the parent's units (unscaled).
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    /// Position of the pivot (the centre) in world units, through the parents.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    /// Product of the scales from the root down to this node.
    Vec3 LossyScale() const;

    /// Adds a component; it wakes at once when the node is live and active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
    /// The first live component of type T on this node, or null.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// Every live component of type T on this node, in attachment order.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// The first live T on this node or below it, in tree order (inactive nodes included).
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    /// The first live T on this node or above it.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// True once Destroy was called on this node or an ancestor.
    bool IsDestroyPending() const;
    /// The scene that holds this node's tree (null for templates and detached nodes).
    Scene* scene() const;

  private:
    friend class World;
    friend class Scene;

    Component& Attach(std::unique_ptr<Component> component);
    void NotifyActiveChanged(bool wasActive);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyPending_ = false;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
};

}  // namespace talvo
