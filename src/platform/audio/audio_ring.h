#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace talvo {

/// The stream frames a sound card has yet to play. The mixer writes ahead of the clock; the
/// card's own thread reads them in real time. A write replaces whatever it overlaps that has
/// not been played, so a sound that starts (or stops) after the frames ahead were mixed is
/// heard at its own clock time. Frames are numbered as the mixer's stream (frame 0 is clock
/// time 0). Not thread-safe by itself: the card locks around both sides.
class AudioRing {
  public:
    /// Empties the ring for `channels` channels, holding at most `capacity` frames; the card
    /// plays `cushion` frames behind the clock, so that what is mixed at the clock's frame is
    /// still ahead of the card when it is written.
    void Reset(int channels, std::size_t capacity, std::int64_t cushion);

    /// Puts the samples of stream frames from `firstFrame` on into the ring, in place of any
    /// not yet played from there on; `clockFrame` is the clock's frame now. When the ring ran
    /// dry (nothing buffered, or first use) the card's cursor moves to `cushion` frames before
    /// the clock, so the sound is neither late nor cut; frames before the cursor are dropped
    /// (a stall made them late), a gap before `firstFrame` is silence.
    void Write(std::int64_t firstFrame, std::span<const std::int16_t> samples, std::int64_t clockFrame);

    /// Fills `out` (interleaved) from the cursor on and moves the cursor past what it gave;
    /// past the last written frame it gives silence and the cursor waits there.
    void Read(std::span<std::int16_t> out);

    /// The next frame the card plays.
    std::int64_t cursor() const { return cursor_; }
    /// One past the last frame written.
    std::int64_t end() const { return end_; }
    bool Empty() const { return cursor_ >= end_; }

  private:
    std::int16_t* FrameAt(std::int64_t frame);

    std::vector<std::int16_t> samples_;
    std::size_t channels_ = 1;
    std::size_t capacity_ = 0;
    std::int64_t cushion_ = 0;
    std::int64_t cursor_ = 0;
    std::int64_t end_ = 0;
    bool started_ = false;
};

}  // namespace talvo
