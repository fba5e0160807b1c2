#include "support/test_world.h"

namespace talvo {

TestWorld::TestWorld(std::uint32_t seed, double frameDelta)
    : world_(std::make_unique<World>(WorldOptions{seed == 0 ? 1u : seed, false})),
      log_(std::make_unique<LogCapture>(world_->log())),
      frameDelta_(frameDelta) {}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(frameDelta_);
}

void TestWorld::Advance(double seconds) {
    double end = time() + seconds - 1e-9;
    while (time() < end) world_->Step(frameDelta_);
}

}  // namespace talvo
