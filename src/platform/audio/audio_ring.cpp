/*
 * Buffers stream frames between a writer that may replace unplayed ones and a reader that plays
 * them in order. A frame's slot is its number modulo the capacity, and the frames from cursor_ up
 * to end_ are the ones waiting. Reset must come first: until then Write does nothing and Read
 * gives silence.
 */
#include "platform/audio/audio_ring.h"

#include <algorithm>
#include <cstring>

namespace talvo {

void AudioRing::Reset(int channels, std::size_t capacity, std::int64_t cushion) {
    channels_ = static_cast<std::size_t>(std::max(1, channels));
    capacity_ = std::max<std::size_t>(1, capacity);
    cushion_ = std::max<std::int64_t>(0, cushion);
    samples_.assign(capacity_ * channels_, 0);
    cursor_ = end_ = 0;
    started_ = false;
}

// The remainder of a negative frame is negative in C++, and the cursor starts below 0 when the
// clock is under the cushion: with capacity 8, frame -3 goes to slot 5.
std::int16_t* AudioRing::FrameAt(std::int64_t frame) {
    std::int64_t slot = frame % static_cast<std::int64_t>(capacity_);
    if (slot < 0) slot += static_cast<std::int64_t>(capacity_);
    return samples_.data() + static_cast<std::size_t>(slot) * channels_;
}

void AudioRing::Write(std::int64_t firstFrame, std::span<const std::int16_t> samples,
                      std::int64_t clockFrame) {
    if (samples_.empty()) return;
    if (!started_ || Empty()) {
        cursor_ = end_ = clockFrame - cushion_;
        started_ = true;
    }
    const std::int64_t frames = static_cast<std::int64_t>(samples.size() / channels_);
    std::int64_t last = firstFrame + frames;  // one past
    // What does not fit ahead of the cursor waits for the next write.
    last = std::min(last, cursor_ + static_cast<std::int64_t>(capacity_));
    // A gap after what is buffered is silence.
    for (std::int64_t f = end_; f < std::min(firstFrame, last); ++f)
        std::memset(FrameAt(f), 0, channels_ * 2);
    // Late frames are skipped, not shifted: with firstFrame 100 and the cursor at 110, copying
    // starts at the tenth frame after the first.
    for (std::int64_t f = std::max(firstFrame, cursor_); f < last; ++f)
        std::memcpy(FrameAt(f), samples.data() + static_cast<std::size_t>(f - firstFrame) * channels_,
                    channels_ * sizeof(std::int16_t));
    // The end can move back, which discards older frames past this write, but not behind the
    // cursor.
    end_ = std::max(last, cursor_);
}

void AudioRing::Read(std::span<std::int16_t> out) {
    const std::size_t frames = samples_.empty() ? 0 : out.size() / channels_;
    std::size_t i = 0;
    for (; i < frames && cursor_ < end_; ++i, ++cursor_)
        std::memcpy(out.data() + i * channels_, FrameAt(cursor_), channels_ * sizeof(std::int16_t));
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(i * channels_), out.end(), std::int16_t{0});
}

}  // namespace talvo
