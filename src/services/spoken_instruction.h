#pragma once

#include "platform/core/component.h"
#include "platform/core/rule_report.h"

namespace talvo {

struct AudioClip;

/// Speaks a screen's instruction as the screen starts ("Choose math, science or english."), on
/// the instructions channel, for learners who cannot read yet.
class SpokenInstruction : public Component {
  public:
    const AudioClip* clip = nullptr;

    void Start() override;

    /// `talvo check`: without its clip it says nothing, and the learner who cannot read hears nothing.
    static void Rules(const SpokenInstruction& component, RuleReport& report) {
        if (!component.clip) report.Warning("/clip", "the clip that speaks the screen's instruction", "null");
    }

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
    }
};

}  // namespace talvo
