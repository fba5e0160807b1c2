#include "front/sdl/sdl_audio_device.h"

#include <SDL.h>

#include "platform/audio/audio_mixer.h"

namespace talvo {

namespace {

// What the ring holds at the most, in seconds: what the mixer writes ahead, the frames behind
// the clock and room for a late frame.
constexpr double kRingSeconds = 2.0;
static_assert(kRingSeconds >= AudioMixer::kAhead + 0.5, "the mixer writes further ahead than the ring holds");
// Besides the one buffer SDL's thread has taken, the card plays this far behind the clock, in
// frames: room for the main thread's frame to come late.
constexpr int kSpareFrames = 1024;

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(int sampleRate, int channels) {
    Close();
    error_.clear();
    sampleRate_ = sampleRate;
    channels_ = channels;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        error_ = "SDL audio is not running";
        sampleRate_ = 0;
        return false;
    }
    if (!OpenDevice()) {
        sampleRate_ = 0;
        return false;
    }
    return true;
}

bool SdlAudioDevice::OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = sampleRate_;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels_);
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        return false;
    }
    ring_.Reset(channels_, static_cast<std::size_t>(kRingSeconds * sampleRate_),
                static_cast<std::int64_t>(have.samples) + kSpareFrames);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Pull(void* self, std::uint8_t* stream, int bytes) {
    // SDL's audio thread, with the device locked.
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->ring_.Read(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream),
                                               static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

void SdlAudioDevice::Write(std::int64_t firstFrame, std::span<const std::int16_t> samples,
                           std::int64_t clockFrame) {
    if (sampleRate_ <= 0 || samples.empty()) return;
    if (device_ == 0 && !OpenDevice()) return;  // a card that went away: silence
    SDL_LockAudioDevice(device_);
    ring_.Write(firstFrame, samples, clockFrame);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Suspend() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SdlAudioDevice::Close() {
    Suspend();
    sampleRate_ = 0;
}

}  // namespace talvo
