#pragma once

#include "platform/core/component.h"
#include "platform/core/rule_report.h"
#include "platform/input/pointer_handlers.h"

namespace talvo {

struct AudioClip;

/// Speaks its node's name (a category tile, a topic card) when the keyboard focus or the scan
/// comes to it, or when a finger rests on it for `longPressSeconds`, on the voice channel.
class SpeakOnFocus : public Component, public PointerDownHandler, public PointerUpHandler {
  public:
    const AudioClip* clip = nullptr;
    float longPressSeconds = 0.6f;
    /// Spoken after the name when set (a topic card's "finished"); set in play, not authored.
    const AudioClip* thenClip = nullptr;

    void Update() override;
    /// When a finger resting on it has rested long enough.
    double WakeTime() const override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    /// `talvo check`: without its clip it says nothing, and the learner who cannot read hears nothing.
    static void Rules(const SpeakOnFocus& component, RuleReport& report) {
        if (!component.clip) report.Warning("/clip", "the clip that speaks the node's name", "null");
    }

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("longPressSeconds", longPressSeconds);
    }

  private:
    void Speak();

    bool wasFocused_ = false;
    double pressedAt_ = -1;
    double thenAt_ = -1;  // when `thenClip` follows the name
};

}  // namespace talvo
