#pragma once

#include <cstdint>

#include "platform/audio/audio_device.h"

namespace talvo {

/// A device that always opens and drops what it is given; it counts the frames it was sent.
class NullAudioDevice : public AudioDevice {
  public:
    bool Open(int sampleRate, int channels) override;
    void Queue(std::span<const std::int16_t> samples) override;
    void Close() override;
    std::string Name() const override { return "null"; }

    bool isOpen() const { return open_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Frames queued since it was opened.
    std::int64_t queuedFrames() const { return queuedFrames_; }

  private:
    bool open_ = false;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::int64_t queuedFrames_ = 0;
};

}  // namespace talvo
