#pragma once

#include "platform/core/component.h"

namespace talvo {

/// Plays the run's click effect whenever the Button (or Toggle) on its node is clicked. The sound service
/// is made at run time from its template, so a scene cannot bind its buttons to it directly.
class ClickSound : public Component {
  public:
    void Start() override;
};

}  // namespace talvo
