#pragma once

#include <vector>

#include "platform/gfx/draw_list.h"

namespace talvo {

class World;
class Node;
class Canvas;
class Camera;

/// Walks the visible tree and turns it into draw commands, in drawing order: world-space
/// sprites and lines (seen through the main camera) first, then canvases by `sortingOrder`
/// (camera canvases, then overlay canvases; equal orders keep tree order: the scene in play,
/// then the survivors). Inside a canvas, tree order: a parent before its children, siblings
/// by index. Alpha is the graphic's own times every canvas group above it.
class DrawListBuilder {
  public:
    explicit DrawListBuilder(World& world) : world_(world) {}

    /// Fills `out` (its storage is reused from call to call).
    void Build(DrawList& out);

  private:
    void WalkCanvasNode(Node& node, const Canvas& canvas, float alpha, DrawList& out);
    void WalkWorldNode(Node& node, const Camera* camera, DrawList& out);

    World& world_;
    std::vector<const Canvas*> canvases_;
};

/// The frame's picture of `world`.
DrawList BuildDrawList(World& world);

}  // namespace talvo
