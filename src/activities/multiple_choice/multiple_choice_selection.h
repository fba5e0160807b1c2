#pragma once

#include "services/activity_frame.h"

namespace talvo {

class Component;

/// Reads the selection key for a multiple-choice manager's content choice.
class MultipleChoiceSelection {
  public:
    /// The flow index and the active scene's repeat counter. A counter missing from the map
    /// reads 0 and is reported once, naming the scene.
    static SelectionKey Read(const Component& manager);
};

}  // namespace talvo
