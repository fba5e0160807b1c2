#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_ring.h"

namespace talvo {

/// The sound card through SDL: SDL's audio thread pulls whole buffers of `kBufferFrames` from a
/// ring the mixer writes ahead into (so the main thread need not wake every frame to feed it),
/// playing far enough behind the clock that a rewrite of the frames ahead still comes in time.
/// Suspend closes the device, so that its thread stops waking; the next write opens it again.
/// Open fails when SDL's audio subsystem is not running or no device opens; the run then plays
/// silently.
class SdlAudioDevice : public AudioDevice {
  public:
    /// Frames SDL's thread takes at a time (about 85 ms at 48 kHz): fewer wakes, and the delay
    /// from the clock to the speaker.
    static constexpr int kBufferFrames = 4096;

    ~SdlAudioDevice() override;

    bool Open(int sampleRate, int channels) override;
    void Write(std::int64_t firstFrame, std::span<const std::int16_t> samples,
               std::int64_t clockFrame) override;
    void Suspend() override;
    bool Suspended() const override { return device_ == 0 && sampleRate_ > 0; }
    void Close() override;
    std::string Name() const override { return "sdl"; }

    /// Why the last Open failed ("" after a success).
    std::string LastError() const override { return error_; }

  private:
    bool OpenDevice();
    static void Pull(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
    AudioRing ring_;
    std::string error_;
};

}  // namespace talvo
