#pragma once

#include "platform/core/component.h"

namespace talvo {

/// Plays the run's praise jingle once when its node starts (put on the end panel's template).
class PraiseJingle : public Component {
  public:
    void Start() override;
};

}  // namespace talvo
