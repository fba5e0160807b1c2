#pragma once

#include "platform/core/component.h"

namespace talvo {

struct AudioClip;

/// Speaks a screen's instruction as the screen starts ("Choose math, science or english."), on
/// the instructions channel, for learners who cannot read yet.
class SpokenInstruction : public Component {
  public:
    const AudioClip* clip = nullptr;

    void Start() override;

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
    }
};

}  // namespace talvo
