#pragma once

#include <cstdint>
#include <random>

namespace talvo {

/// The run's one shared random source. Seeded from the device at start, seedable for tests.
class Random {
  public:
    Random() : engine_(std::random_device{}()) {}
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    /// A uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
    }
    /// A uniform float in [min, max].
    float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(engine_); }
    /// A uniform float in [0, 1).
    float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }

  private:
    std::mt19937 engine_;
};

}  // namespace talvo
