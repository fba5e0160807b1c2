/*
 * Links a component to its node's world, where its routines run and its log lines go. SetEnabled
 * turns flag changes into OnEnable and OnDisable, sending a hook only when the effective state
 * differs from the last one notified. world() and the log shorthands need the component to be
 * attached to a node first.
 */
#include "platform/core/component.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/time/routine.h"
#include "platform/time/routine_handle.h"

namespace talvo {

Component::~Component() = default;

World& Component::world() const {
    return node_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake only the flag is stored, and no hook is sent.
    if (!node_ || !awakened_) return;
    bool now = IsActiveAndEnabled();
    if (now != enabledNotified_) {
        // Recorded before the hook runs, so a hook that calls SetEnabled itself compares against
        // the new state.
        enabledNotified_ = now;
        if (now)
            OnEnable();
        else
            OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && node_ && node_->activeInHierarchy();
}

void Component::StartRoutine(Routine routine) {
    if (!node_ || !node_->activeInHierarchy() || destroyPending_) {
        LogError("Routine couldn't be started because the node '" +
                 (node_ ? node_->name() : std::string("?")) + "' is inactive");
        return;  // the routine's frame is freed with `routine`
    }
    world().routines().Start(std::move(routine), this);
}

// A handle's start needs the component (its node and world), so it is defined with it.
void RoutineHandle::Start(Component& owner, Routine routine) {
    // Comes before the check, so the routine held so far is killed even when the new one is
    // refused.
    Kill();
    if (!owner.node().activeInHierarchy()) {
        owner.LogError("Routine couldn't be started because the node '" + owner.node().name() +
                       "' is inactive");
        return;
    }
    state_ = owner.world().routines().Start(std::move(routine), &owner);
}

void Component::StopAllRoutines() {
    if (routines_.empty() || !node_) return;
    auto list = routines_;  // Kill edits routines_
    for (auto& state : list) world().routines().Kill(state);
}

void Component::LogInfo(const std::string& line) const {
    node_->world().log().Info(line);
}

void Component::LogError(const std::string& line) const {
    node_->world().log().Error(line);
}

}  // namespace talvo
