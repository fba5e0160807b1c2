/*
 * Makes the save store when first asked for, unless one was put in.
 */
#include "platform/save/save_service.h"

namespace talvo {

SaveService::SaveService(World& world) : world_(world) {}

SaveStore& SaveService::store() {
    if (!store_) store_ = std::make_unique<SaveStore>(&world_.log());
    return *store_;
}

}  // namespace talvo
