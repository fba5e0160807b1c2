/*
 * Static Registration objects add strategies to one list, and For returns the first that plays the
 * scene; their order across source files is unspecified, so no two should claim one scene.
 */
#include "app/walkthrough/activity_strategy.h"

namespace talvo {

std::vector<std::unique_ptr<ActivityStrategy>>& ActivityStrategies::All() {
    static std::vector<std::unique_ptr<ActivityStrategy>> all;  // built before first use
    return all;
}

ActivityStrategies::Registration::Registration(std::unique_ptr<ActivityStrategy> strategy) {
    All().push_back(std::move(strategy));
}

const ActivityStrategy* ActivityStrategies::For(World& world, const std::string& scene) {
    for (const auto& strategy : All())
        if (strategy->Plays(world, scene)) return strategy.get();
    return nullptr;
}

}  // namespace talvo
