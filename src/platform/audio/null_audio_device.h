#pragma once

#include <cstdint>

#include "platform/audio/audio_device.h"

namespace talvo {

/// A device that always opens and drops what it is given; it counts the frames it was sent
/// (a rewrite of frames ahead counts again) and how often it was suspended.
class NullAudioDevice : public AudioDevice {
  public:
    bool Open(int sampleRate, int channels) override;
    void Write(std::int64_t firstFrame, std::span<const std::int16_t> samples,
               std::int64_t clockFrame) override;
    void Suspend() override { suspended_ = true; }
    bool Suspended() const override { return suspended_; }
    void Close() override;
    std::string Name() const override { return "null"; }

    bool isOpen() const { return open_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Frames written since it was opened.
    std::int64_t writtenFrames() const { return writtenFrames_; }
    /// One past the last stream frame written.
    std::int64_t end() const { return end_; }

  private:
    bool open_ = false;
    bool suspended_ = false;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::int64_t writtenFrames_ = 0;
    std::int64_t end_ = 0;
};

}  // namespace talvo
