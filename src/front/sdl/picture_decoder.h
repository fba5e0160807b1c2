#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/gfx/pixel_target.h"
#include "platform/gfx/sprite.h"

namespace talvo {

/// Decodes pictures into plain buffers on worker threads, for pictures that are not seen yet
/// (a new scene under the loading cover): they are ready to upload by the time they show. No
/// renderer is touched off the main thread. The workers start with the first request and
/// sleep while there is nothing to decode.
class PictureDecoder {
  public:
    struct Pixels {
        std::vector<std::uint8_t> bytes;  // width * height * 4, rows packed, in the decoder's order
        bool ok = false;
    };
    enum class Wait { No, Yes };

    explicit PictureDecoder(PixelOrder order, int threads = 0);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Queues the picture (nothing if it is already queued or decoded); false when it has no
    /// decoder to run elsewhere (its pixels are at hand, or it has none).
    bool Request(const Sprite& sprite);
    /// Whether the picture was asked for and not yet taken.
    bool Has(std::uint64_t key) const;
    /// Takes the picture's pixels: with Wait::No only when decoded; with Wait::Yes a job under way
    /// is waited for (this thread decoding the queued ones meanwhile) and one not started is
    /// decoded here and now. False when there is nothing to
    /// take (then `out` is untouched).
    bool Take(std::uint64_t key, Wait wait, Pixels& out);
    /// Forgets the request for this picture (a decode under way is thrown away when done).
    void Forget(std::uint64_t key);
    /// Forgets every request; a decode under way finishes and is thrown away.
    void Clear();
    /// Pictures decoded on a worker since the start.
    int decodedOffThread() const;

  private:
    struct Job {
        Sprite::Decoder decode;
        int width = 0;
        int height = 0;
        enum class State { Queued, Running, Done } state = State::Queued;
        Pixels pixels;
    };

    static Pixels Run(const Job& job, PixelOrder order);
    enum class Thread { Worker, Caller };
    /// Decodes the first queued picture, the lock let go meanwhile; false when none is queued.
    bool RunNext(std::unique_lock<std::mutex>& lock, Thread thread);
    void Work(std::stop_token stop);

    const PixelOrder order_;
    const int threadCount_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable done_;
    std::unordered_map<std::uint64_t, Job> jobs_;
    std::deque<std::uint64_t> queue_;
    std::vector<std::jthread> threads_;
    int decodedOffThread_ = 0;
};

}  // namespace talvo
