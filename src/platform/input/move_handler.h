#pragma once

#include "platform/input/key.h"

namespace talvo {

/// Offered an arrow key while its node has the keyboard focus, before the focus moves. Returns
/// true when it used the key (a slider changing its value), so the focus stays.
class MoveHandler {
  public:
    virtual ~MoveHandler() = default;
    virtual bool OnMove(MoveDirection direction) = 0;
};

}  // namespace talvo
