#pragma once

#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace talvo {

class Collider2D;

/// Point queries and trigger overlaps for the 2D areas of the live trees.
///
/// Order of OverlapPointAll: front to back as drawn, which is reverse tree order (the scene
/// in play, then the survivors; a node after its parent, siblings by index), so the last
/// sibling comes first. OverlapPoint returns the first of that list.
///
/// Triggers: in FramePhase::Triggers each pair of enabled areas on active nodes, at least
/// one a trigger, that overlaps now and did not at the last check is reported once to the
/// TriggerEnter2DHandler components of both nodes (an area made already overlapping is
/// reported on its first check). A pair that stops overlapping (moved apart, switched off or
/// freed) is reported once as an exit and may enter again later.
class Physics2D : public WorldSystem {
  public:
    explicit Physics2D(World& world) : world_(world) {}

    Collider2D* OverlapPoint(Vec2 world);
    std::vector<Collider2D*> OverlapPointAll(Vec2 world);
    /// Every enabled area on an active node, in tree order.
    std::vector<Collider2D*> AllColliders() const;

    void OnPhase(FramePhase phase) override;
    /// Runs the trigger check now.
    void CheckTriggers();

  private:
    struct Pair {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        const Collider2D* rawA;
        const Collider2D* rawB;
    };

    World& world_;
    std::vector<Pair> touching_;
};

}  // namespace talvo
