#pragma once

#include <memory>

#include "platform/core/world.h"
#include "platform/save/save_store.h"

namespace talvo {

/// What became of the game's last write of private data, for the learner's end panel and for
/// learner scripts (`expect state save ...`).
enum class SaveOutcome { None, Pending, Saved, Failed };

/// The run's save store, reached through World::System<SaveService>(). Made on first use,
/// rooted as SaveStore says and reporting to the world's log; a test puts its own in.
/// The game's store never waits for another writer's lock within a frame: it tries once,
/// and the caller tries again on a later frame.
class SaveService : public WorldSystem {
  public:
    explicit SaveService(World& world);

    SaveStore& store();
    void Use(std::unique_ptr<SaveStore> store);

    SaveOutcome outcome() const { return outcome_; }
    void SetOutcome(SaveOutcome outcome) { outcome_ = outcome; }
    /// "none", "pending", "saved" or "failed".
    static const char* Name(SaveOutcome outcome);

  private:
    World& world_;
    std::unique_ptr<SaveStore> store_;
    SaveOutcome outcome_ = SaveOutcome::None;
};

}  // namespace talvo
