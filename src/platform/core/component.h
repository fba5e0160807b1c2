#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/time/routine_owner.h"

namespace talvo {

class Node;
class World;
class Routine;
struct RoutineState;

/// A behaviour attached to one node. The world calls its hooks:
/// Awake (when it first becomes live), Start (before its first Update), Update (every frame
/// while it is enabled and its node is active in the hierarchy) and OnDestroy (when it is freed).
class Component : public Object, public RoutineOwner {
  public:
    Component() = default;
    Component(const Component& other) : Object(other), RoutineOwner(), enabled_(other.enabled_) {}
    ~Component() override;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    /// Called when the component starts or stops taking part (enabled and node active).
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// The clock time at which Update next has something to do of its own accord (a timer
    /// running out), not in answer to input or to a change made elsewhere: the world steps
    /// after each of those anyway. Never, by default; a time already passed means every frame.
    virtual double WakeTime() const { return kNever; }
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    Node& node() const { return *node_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, node active in the hierarchy, and not waiting to be freed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyPending() const { return destroyPending_; }

    /// Starts a routine owned by this component: it runs at once to its first wait and ends
    /// when this component is freed or its node becomes inactive. Refused (error line) when
    /// the node is inactive.
    void StartRoutine(Routine routine);
    /// Ends every routine this component owns.
    void StopAllRoutines();

    /// Shorthands for the world's log.
    void LogInfo(const std::string& line) const;
    void LogError(const std::string& line) const;

    /// The registered type name, set by the type registry's factory ("" for unregistered types).
    const std::string& TypeName() const { return typeName_; }

  private:
    friend class Node;
    friend class World;
    friend class TypeRegistry;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool enabledNotified_ = false;  // whether OnEnable was the last of OnEnable/OnDisable sent
    std::string typeName_;
};

}  // namespace talvo
