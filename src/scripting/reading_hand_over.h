#pragma once

#include <cstddef>

namespace talvo {

class ContentStore;
class World;

/// What outlives a scene (the flow controller, the audio channels and their sounds) was made
/// from the reading of the pack in force then, and points into it. When the pack is read again,
/// this points every such reference of the world's live components (their fields, the calls
/// their events make, the sounds playing) at the new reading's record of the same id, picture
/// or sound of the same path, or at none where the new reading has none; the mixer forgets the
/// old sounds. Once it is done and the scene in play was built from the new reading, nothing
/// refers to the old one any more, and it can be freed.
class ReadingHandOver {
  public:
    /// Moves the references into `from` over to `to`; returns how many had nothing to go to
    /// (they are left empty).
    static std::size_t Apply(World& world, const ContentStore& from, ContentStore& to);
};

}  // namespace talvo
