/*
 * Plays 16-bit PCM by pushing it into SDL's audio queue rather than answering a callback. Open
 * takes the device and prepares a block of silence, Queue looks at how much is still waiting to
 * decide whether to pad, drop or just append, and Close gives the device back. With no device
 * open, Queue does nothing.
 */
#include "front/sdl/sdl_audio_device.h"

#include <SDL.h>

namespace talvo {

namespace {

// Queue bounds in seconds: the cushion laid down after an underrun, and the most kept.
constexpr double kCushion = 0.05;
constexpr double kMostQueued = 0.25;

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(int sampleRate, int channels) {
    Close();
    error_.clear();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        error_ = "SDL audio is not running";
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    want.callback = nullptr;  // queue mode: samples are pushed from the main thread
    SDL_AudioSpec have{};
    // No format changes are allowed, so SDL converts for the hardware itself and the requested
    // rate and channels stay right for Queue's byte counts.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        return false;
    }
    sampleRate_ = sampleRate;
    channels_ = channels;
    silence_.assign(static_cast<std::size_t>(kCushion * sampleRate) * channels, 0);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Queue(std::span<const std::int16_t> samples) {
    if (device_ == 0 || samples.empty()) return;
    const Uint32 bytesPerSecond = static_cast<Uint32>(sampleRate_ * channels_ * sizeof(std::int16_t));
    Uint32 queued = SDL_GetQueuedAudioSize(device_);
    if (queued == 0)
        SDL_QueueAudio(device_, silence_.data(), static_cast<Uint32>(silence_.size() * sizeof(std::int16_t)));
    // At 48000 Hz stereo a second is 192000 bytes, so more than 48000 waiting bytes empties the
    // queue. `queued` was read before the silence went in, so a fresh cushion is not dropped.
    if (queued > static_cast<Uint32>(kMostQueued * bytesPerSecond)) SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

void SdlAudioDevice::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

}  // namespace talvo
