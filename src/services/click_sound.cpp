#include "services/click_sound.h"

#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "services/audio_manager.h"

namespace talvo {

void ClickSound::Start() {
    Button* button = node().GetComponent<Button>();
    if (!button) {
        LogError("ClickSound on '" + node().name() + "' has no Button to listen to");
        return;
    }
    // Looked up on each click: the service may come and go while the button lives.
    button->onClick.AddListener([] {
        if (AudioManager::instance) AudioManager::instance->ButtonClick();
    });
}

}  // namespace talvo
