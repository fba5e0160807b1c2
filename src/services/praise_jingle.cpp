/*
 * Asks the sound service for its praise clip, if that service exists.
 */
#include "services/praise_jingle.h"

#include "services/audio_manager.h"

namespace talvo {

void PraiseJingle::Start() {
    if (AudioManager::instance) AudioManager::instance->CongratulatoryPlay();
}

}  // namespace talvo
