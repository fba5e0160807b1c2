/*
 * Moves a caller-owned set index on by one: with three sets, 1 becomes 2 and play continues, while
 * 2 becomes 3 and the walk ends.
 */
#include "activities/kit/holder_walk.h"

#include "activities/kit/end_panel.h"

namespace talvo {

HolderWalk::Step HolderWalk::Advance(World& world, int& setIndex, std::size_t setCount) {
    ++setIndex;
    if (setIndex >= 0 && static_cast<std::size_t>(setIndex) < setCount) return Step::NextSet;
    EndPanel::ShowOnce(world);
    return Step::Ended;
}

}  // namespace talvo
