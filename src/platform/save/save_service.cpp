#include "platform/save/save_service.h"

namespace talvo {

SaveService::SaveService(World& world) : world_(world) {}

SaveStore& SaveService::store() {
    if (!store_) {
        store_ = std::make_unique<SaveStore>(&world_.log());
        store_->SetLockWait(0);
    }
    return *store_;
}

void SaveService::Use(std::unique_ptr<SaveStore> store) {
    store_ = std::move(store);
    if (store_) store_->SetLockWait(0);
}

const char* SaveService::Name(SaveOutcome outcome) {
    switch (outcome) {
        case SaveOutcome::Pending:
            return "pending";
        case SaveOutcome::Saved:
            return "saved";
        case SaveOutcome::Failed:
            return "failed";
        case SaveOutcome::None:
            break;
    }
    return "none";
}

}  // namespace talvo
