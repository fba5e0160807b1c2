#pragma once

#include <memory>

#include "platform/core/world.h"
#include "platform/save/save_store.h"

namespace talvo {

/// The run's save store, reached through World::System<SaveService>(). Made on first use,
/// rooted as SaveStore says and reporting to the world's log; a test puts its own in.
class SaveService : public WorldSystem {
  public:
    explicit SaveService(World& world);

    SaveStore& store();
    void Use(std::unique_ptr<SaveStore> store) { store_ = std::move(store); }

  private:
    World& world_;
    std::unique_ptr<SaveStore> store_;
};

}  // namespace talvo
