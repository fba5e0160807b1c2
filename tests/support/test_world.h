#pragma once

#include <cstdint>
#include <memory>

#include "platform/app/log.h"
#include "platform/core/world.h"

namespace talvo {

/// A headless run for tests: seeded random, a fixed frame delta, the log captured, no sound
/// device. Steps frames only when told.
class TestWorld {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestWorld(std::uint32_t seed = 1234, double frameDelta = kFrame);

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    LogCapture& log() { return *log_; }

    /// Runs `frames` frames of the fixed delta.
    void Step(int frames = 1);
    /// Runs whole frames until at least `seconds` more have passed on the clock.
    void Advance(double seconds);
    double time() const { return world_->clock().time(); }
    double frameDelta() const { return frameDelta_; }

  private:
    std::unique_ptr<World> world_;
    std::unique_ptr<LogCapture> log_;
    double frameDelta_;
};

}  // namespace talvo
