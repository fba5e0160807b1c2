#pragma once

#include <vector>

#include "platform/gfx/draw_list.h"

namespace talvo {

class World;
class Canvas;
class Component;

/// Walks the visible tree and turns it into draw commands, in drawing order: camera canvases,
/// then the world-space sprites and lines outside any canvas (through the main camera), then
/// overlay canvases. Canvases of one kind go by `sortingOrder`, world pictures by theirs; ties
/// keep tree order (the scene in play, then the survivors). Inside a canvas, tree order: a
/// parent before its children, siblings by index. Alpha is the graphic's own times every
/// canvas group above it; a non-interactable widget's graphic is tinted by its disabled colour.
/// World-space lines inside a canvas are drawn in its tree order but placed through the main
/// camera, like every world-space line.
class DrawListBuilder {
  public:
    explicit DrawListBuilder(World& world) : world_(world) {}

    /// Fills `out` (its storage is reused from call to call).
    void Build(DrawList& out);

  private:
    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<Component*> renderers_;
};

/// The frame's picture of `world`.
DrawList BuildDrawList(World& world);

}  // namespace talvo
