/*
 * Lets a button turn the keyboard focus's scanning on and off and keeps a label showing the
 * current state, which is read from FocusSystem each time.
 */
#include "platform/ui/scan_toggle.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_system.h"

namespace talvo {

void ScanToggle::Start() {
    if (Button* button = node().GetComponent<Button>()) {
        // The listener is held by the button's event, so it goes through a checked Ref, not a bare
        // `this`.
        Ref<ScanToggle> self(this);
        button->onClick.AddListener([self] {
            if (ScanToggle* t = self.get()) t->Toggle();
        });
    }
    OnLayout();
}

void ScanToggle::Toggle() {
    FocusSystem& focus = world().System<FocusSystem>();
    focus.SetScanMode(focus.scanMode() == ScanMode::Scanning ? ScanMode::Off : ScanMode::Scanning);
    OnLayout();
}

void ScanToggle::OnLayout() {
    if (Text* label = stateLabel.get())
        label->text = world().System<FocusSystem>().scanMode() == ScanMode::Scanning ? onText : offText;
}

}  // namespace talvo
