#pragma once

#include "platform/core/component.h"

namespace talvo {

/// Writes "ver." and the application's version into the text label of its first child.
class ApplicationVersion : public Component {
  public:
    void Start() override;
};

}  // namespace talvo
