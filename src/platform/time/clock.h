#pragma once

#include <cstdint>

namespace talvo {

/// The frame clock: advanced once per frame by the world, never by wall time.
class Clock {
  public:
    /// Seconds since the run began, at the current frame.
    double time() const { return time_; }
    /// Seconds between the previous frame and this one.
    double deltaTime() const { return delta_; }
    /// The fixed time step in seconds (0.02 unless set).
    double fixedDeltaTime() const { return fixedDelta_; }
    void SetFixedDeltaTime(double seconds) { fixedDelta_ = seconds; }
    /// Frames stepped since the run began.
    std::uint64_t frameCount() const { return frames_; }

    void Advance(double delta) {
        delta_ = delta;
        time_ += delta;
        ++frames_;
    }

  private:
    double time_ = 0;
    double delta_ = 0;
    double fixedDelta_ = 0.02;
    std::uint64_t frames_ = 0;
};

}  // namespace talvo
