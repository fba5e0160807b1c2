#pragma once

#include <cstddef>

namespace talvo {

class World;

/// The holder walk of the managers whose chosen holder lists several sets
/// (`CheckIfPlayerFinishedTheWholeHolder`).
class HolderWalk {
  public:
    enum class Step {
        NextSet,  // the caller resets the activity and builds set `setIndex`
        Ended,    // the holder is done; the end panel is shown unless one is there
    };
    /// Adds 1 to `setIndex`; below `setCount` it is the next set, otherwise the end panel is
    /// shown behind the end guard.
    static Step Advance(World& world, int& setIndex, std::size_t setCount);
};

}  // namespace talvo
