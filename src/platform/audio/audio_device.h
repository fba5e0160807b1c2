#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace talvo {

/// Where the mixer's samples go: a sound card (the front end's) or nowhere.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    /// Opens the device for interleaved 16-bit PCM at `sampleRate` Hz with `channels`
    /// channels; false when it cannot (the run then plays silently).
    virtual bool Open(int sampleRate, int channels) = 0;
    /// Queues interleaved samples (a whole number of frames) behind those already queued.
    virtual void Queue(std::span<const std::int16_t> samples) = 0;
    virtual void Close() = 0;
    /// A name for log lines ("null", "sdl").
    virtual std::string Name() const = 0;
    /// Why the last Open failed, when the device can tell ("" otherwise).
    virtual std::string LastError() const { return {}; }
};

}  // namespace talvo
