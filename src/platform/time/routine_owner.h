#pragma once

#include <memory>
#include <vector>

namespace talvo {

struct RoutineState;

/// What a routine may belong to: the scheduler keeps here the owner's running routines, so
/// that the owner can end them (the component that derives from it ends them with itself).
class RoutineOwner {
  protected:
    RoutineOwner() = default;
    RoutineOwner(const RoutineOwner&) {}  // a copy starts with no routines of its own
    RoutineOwner& operator=(const RoutineOwner&) { return *this; }
    ~RoutineOwner() = default;

    std::vector<std::shared_ptr<RoutineState>> routines_;

  private:
    friend class RoutineScheduler;
};

}  // namespace talvo
