/*
 * Turns sprites into pixel buffers on a small pool of threads, with the calling thread helping
 * when it has to wait. A request becomes an entry in jobs_ and a key in queue_; RunNext moves it
 * from Queued through Running to Done, and Take removes it. One mutex guards both containers and
 * the states, and is let go while pixels are decoded. A running job's entry is erased only by the
 * thread that runs it, so Forget and Clear just mark it with a width of -1.
 */
#include "front/sdl/picture_decoder.h"

#include <algorithm>
#include <string>

namespace talvo {

// One core is left to the caller: 8 cores give 4 workers, 3 give 2, and an unknown count (0) still
// gives 1.
PictureDecoder::PictureDecoder(PixelOrder order, int threads)
    : order_(order),
      threadCount_(threads > 0
                       ? threads
                       : std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4)) {}

PictureDecoder::~PictureDecoder() {
    for (std::jthread& t : threads_) t.request_stop();
    wake_.notify_all();
    // Joined here, while the mutex, queue and conditions the workers use still exist.
    threads_.clear();  // joins
}

bool PictureDecoder::Request(const Sprite& sprite) {
    Sprite::Decoder decode = sprite.DecoderToRunElsewhere();
    if (!decode) return false;
    std::lock_guard lock(mutex_);
    if (jobs_.count(sprite.key())) return true;
    Job& job = jobs_[sprite.key()];
    job.decode = std::move(decode);
    job.width = sprite.width;
    job.height = sprite.height;
    queue_.push_back(sprite.key());
    if (threads_.empty())
        for (int i = 0; i < threadCount_; ++i)
            threads_.emplace_back([this](std::stop_token stop) { Work(stop); });
    wake_.notify_one();
    return true;
}

bool PictureDecoder::Has(std::uint64_t key) const {
    std::lock_guard lock(mutex_);
    return jobs_.count(key) > 0;
}

bool PictureDecoder::Take(std::uint64_t key, Wait wait, Pixels& out) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(key);
    if (it == jobs_.end()) return false;
    if (it->second.state == Job::State::Queued) {
        if (wait == Wait::No) return false;
        // Not started: decoded here rather than waiting for a worker to come to it.
        Job job = std::move(it->second);
        // Entry and key go before the lock does, so no worker can pick up the same picture; from
        // here on Has answers false for it.
        jobs_.erase(it);
        std::erase(queue_, key);
        lock.unlock();
        out = Run(job, order_);
        return true;
    }
    if (it->second.state == Job::State::Running) {
        if (wait == Wait::No) return false;
        // While a worker decodes it, this thread decodes the pictures still queued (wanted soon:
        // a new scene's) rather than sit idle.
        for (;;) {
            // Looked up afresh each round, since the lock was released meanwhile and the entry may
            // have moved, finished or been thrown away.
            auto found = jobs_.find(key);
            if (found == jobs_.end() || found->second.state == Job::State::Done) break;
            if (!RunNext(lock, Thread::Caller)) done_.wait(lock);
        }
        it = jobs_.find(key);
        if (it == jobs_.end()) return false;
    }
    // The job is Done here, which includes a failed decode: the result is still true, and out.ok
    // tells the two apart.
    out = std::move(it->second.pixels);
    jobs_.erase(it);
    return true;
}

void PictureDecoder::Forget(std::uint64_t key) {
    std::lock_guard lock(mutex_);
    auto it = jobs_.find(key);
    if (it == jobs_.end()) return;
    if (it->second.state == Job::State::Running) {
        it->second.width = -1;
        return;
    }
    if (it->second.state == Job::State::Queued) std::erase(queue_, key);
    jobs_.erase(it);
}

void PictureDecoder::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    // A running job's entry goes when its worker sees it gone.
    std::erase_if(jobs_, [](const auto& entry) { return entry.second.state != Job::State::Running; });
    for (auto& [key, job] : jobs_) job.width = -1;  // thrown away when done
}

int PictureDecoder::decodedOffThread() const {
    std::lock_guard lock(mutex_);
    return decodedOffThread_;
}

PictureDecoder::Pixels PictureDecoder::Run(const Job& job, PixelOrder order) {
    Pixels pixels;
    if (job.width <= 0 || job.height <= 0) return pixels;
    pixels.bytes.resize(static_cast<std::size_t>(job.width) * static_cast<std::size_t>(job.height) * 4);
    std::string why;  // the decoder reports a failure itself
    pixels.ok = job.decode({pixels.bytes.data(), static_cast<std::ptrdiff_t>(job.width) * 4, order}, why);
    // Swapping with an empty vector gives the memory back, which clear() would not.
    if (!pixels.ok) std::vector<std::uint8_t>().swap(pixels.bytes);
    return pixels;
}

bool PictureDecoder::RunNext(std::unique_lock<std::mutex>& lock, Thread thread) {
    while (!queue_.empty()) {
        std::uint64_t key = queue_.front();
        queue_.pop_front();
        auto it = jobs_.find(key);
        if (it == jobs_.end()) continue;
        it->second.state = Job::State::Running;
        // Decoding works from a copy because Forget and Clear may write the entry's width while
        // the lock is open, and a new request may rehash the map, which is also why the key is
        // looked up again afterwards.
        Job copy{it->second.decode, it->second.width, it->second.height, Job::State::Running, {}};
        lock.unlock();
        Pixels pixels = Run(copy, order_);
        lock.lock();
        it = jobs_.find(key);
        if (it != jobs_.end()) {
            if (it->second.width < 0) {
                jobs_.erase(it);  // cleared meanwhile
            } else {
                it->second.pixels = std::move(pixels);
                it->second.state = Job::State::Done;
                if (thread == Thread::Worker) ++decodedOffThread_;
            }
        }
        // Wakes every waiter, as each may want a different key and checks for its own.
        done_.notify_all();
        return true;
    }
    return false;
}

void PictureDecoder::Work(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        // False means a stop was asked for with nothing queued. If jobs remain at a stop, the loop
        // condition ends the worker after its current one.
        if (!wake_.wait(lock, stop, [&] { return !queue_.empty(); })) return;
        RunNext(lock, Thread::Worker);
    }
}

}  // namespace talvo
