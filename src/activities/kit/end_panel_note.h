#pragma once

#include "platform/core/component.h"

namespace talvo {

struct AudioClip;

/// A note put on the end panel (its words are the template's own labels), spoken once after
/// the panel's praise, so that the two voices never talk over each other.
class EndPanelNote : public Component {
  public:
    const AudioClip* voice = nullptr;

    void Update() override;
    bool spoken() const { return spoken_; }

    template <class V>
    void Fields(V& v) {
        v("voice", voice);
    }

  private:
    bool spoken_ = false;
};

}  // namespace talvo
