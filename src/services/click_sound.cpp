#include "services/click_sound.h"

#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "services/audio_manager.h"

namespace talvo {

namespace {

// Looked up on each click: the service may come and go while the widget lives.
void Click() {
    if (AudioManager::instance) AudioManager::instance->ButtonClick();
}

}  // namespace

void ClickSound::Start() {
    if (Button* button = node().GetComponent<Button>()) {
        button->onClick.AddListener(Click);
        return;
    }
    if (Toggle* toggle = node().GetComponent<Toggle>()) {
        toggle->onValueChanged.AddListener(Click);
        return;
    }
    LogError("ClickSound on '" + node().name() + "' has no Button or Toggle to listen to");
}

}  // namespace talvo
