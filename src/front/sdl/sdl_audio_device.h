#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace talvo {

/// The sound card through SDL's queue: the mixer's PCM is queued from the main thread each
/// frame. The queue is kept short (a little cushion after it runs dry, old samples dropped
/// when it grows) so sound stays close to the picture. Open fails when SDL's audio subsystem
/// is not running or no device opens; the run then plays silently.
class SdlAudioDevice : public AudioDevice {
  public:
    ~SdlAudioDevice() override;

    bool Open(int sampleRate, int channels) override;
    void Queue(std::span<const std::int16_t> samples) override;
    void Close() override;
    std::string Name() const override { return "sdl"; }

    /// Why the last Open failed ("" after a success).
    std::string LastError() const override { return error_; }

  private:
    std::uint32_t device_ = 0;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::vector<std::int16_t> silence_;
    std::string error_;
};

}  // namespace talvo
