#pragma once

namespace talvo {

class Collider2D;

/// Told, on the frame it ends, that an overlap with another area ended.
class TriggerExit2DHandler {
  public:
    virtual ~TriggerExit2DHandler() = default;
    virtual void OnTriggerExit2D(Collider2D& other) = 0;
};

}  // namespace talvo
