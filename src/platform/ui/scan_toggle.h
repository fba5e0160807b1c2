#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/layout_hook.h"
#include "platform/ui/text.h"

namespace talvo {

/// The one-switch setting: the Button on its node switches the keyboard focus's scanning on
/// and off (FocusSystem), and `stateLabel` shows the state. The setting lives for the run.
class ScanToggle : public Component, public LayoutHook {
  public:
    Ref<Text> stateLabel;
    std::string onText = "On";
    std::string offText = "Off";

    void Start() override;
    void OnLayout() override;
    void Toggle();

    template <class V>
    void Fields(V& v) {
        v("stateLabel", stateLabel);
        v("onText", onText);
        v("offText", offText);
    }
};

}  // namespace talvo
