/*
 * Installs an empty function as ALSA's error handler, so the library's messages go nowhere.
 */
#include "front/sdl/alsa_messages.h"

#include <alsa/asoundlib.h>

namespace talvo {

namespace {

void Drop(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AlsaMessages::Silence() {
    snd_lib_error_set_handler(&Drop);
}

}  // namespace talvo
