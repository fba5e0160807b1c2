#pragma once

#include "platform/core/component.h"

namespace talvo {

/// Creates the flow controller, audio service and scene loader from their templates when a
/// scene starts without them, so every scene can be started on its own.
class SingletonManager : public Component {
  public:
    void Awake() override;
};

}  // namespace talvo
