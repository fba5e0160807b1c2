#pragma once

#include "platform/core/world.h"

namespace talvo {

class ComponentKinds;

/// The layout pass (FramePhase::Layout): fits every canvas to the screen, then runs the
/// enabled layout groups top-down (a group sizes its children before their own groups run),
/// then refreshes sliders, dropdown captions and input field labels.
class UiLayout : public WorldSystem {
  public:
    explicit UiLayout(World& world) : world_(world) {}
    void OnPhase(FramePhase phase) override;
    /// Runs the pass now.
    void Run();

  private:
    void Visit(Node& node);

    World& world_;
    ComponentKinds* kinds_ = nullptr;
};

}  // namespace talvo
