#pragma once

namespace talvo {

class Collider2D;

/// Told, on the frame it begins, that another enabled area overlaps an area on this node
/// (one of the two is a trigger).
class TriggerEnter2DHandler {
  public:
    virtual ~TriggerEnter2DHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};

}  // namespace talvo
