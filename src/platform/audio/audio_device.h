#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace talvo {

/// Where the mixer's samples go: a sound card (the front end's) or nowhere. The mixer writes
/// a little ahead of the clock and rewrites what lies ahead when the sounds change, so the
/// card can be fed from a deep buffer by its own thread and still play each sound on time.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    /// Opens the device for interleaved 16-bit PCM at `sampleRate` Hz with `channels`
    /// channels; false when it cannot (the run then plays silently).
    virtual bool Open(int sampleRate, int channels) = 0;
    /// The samples (a whole number of frames) of stream frames from `firstFrame` on, in place
    /// of any written there before and not yet played; `clockFrame` is the clock's frame now.
    /// A suspended device resumes.
    virtual void Write(std::int64_t firstFrame, std::span<const std::int16_t> samples,
                       std::int64_t clockFrame) = 0;
    /// Nothing sounds for a while: the card may stop, and its thread sleep, until the next
    /// write (what was written and not yet played is dropped).
    virtual void Suspend() {}
    virtual bool Suspended() const { return false; }
    virtual void Close() = 0;
    /// A name for log lines ("null", "sdl").
    virtual std::string Name() const = 0;
    /// Why the last Open failed, when the device can tell ("" otherwise).
    virtual std::string LastError() const { return {}; }
};

}  // namespace talvo
