/*
 * Starts SDL's subsystems one by one and notes each that came up in a mask, which the destructor
 * uses to take them down again. A failure of events, video or SDL_ttf ends the constructor early
 * with ok_ still false; a failure of audio is only recorded and the start goes on.
 */
#include "front/sdl/sdl_context.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "front/sdl/alsa_messages.h"

namespace talvo {

SdlContext::SdlContext(std::uint32_t parts) {
    // Nothing here should wait for a display or grab signals the program handles itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL: ") + SDL_GetError();
        return;
    }
    subsystems_ |= SDL_INIT_EVENTS;
    if (parts & Video) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        subsystems_ |= SDL_INIT_VIDEO;
    }
    if (parts & Audio) {
        AlsaMessages::Silence();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            subsystems_ |= SDL_INIT_AUDIO;
            audio_ = true;
        } else {
            audioError_ = SDL_GetError();
        }
    }
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
    // Reached only when each required step worked, so a half-started context reports false while
    // its destructor still undoes what did start.
    ok_ = true;
}

SdlContext::~SdlContext() {
    if (ttf_) TTF_Quit();
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
    SDL_Quit();
}

}  // namespace talvo
