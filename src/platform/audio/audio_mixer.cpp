/*
 * Mixes the voices of tracked audio sources into 16-bit PCM and keeps a device supplied with it
 * ahead of the clock. With a device set, Pump first runs Feed, which compares a digest of the
 * voices with the last one to choose the span of stream frames to send; it then drops ended voices
 * and trims decoded samples to a budget. Mix sums in the shared float buffer accum_, to which
 * MixVoice adds one voice at a time.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/audio/audio_source.h"

namespace talvo {
namespace {

// The product is capped at 1, so a volume of 0.5 with a scale of 3 gives 1, not 1.5.
float Gain(float volume, float scale) {
    float g = volume * scale;
    if (!(g > 0)) return 0;  // negative or NaN
    return std::min(g, 1.0f);
}

}  // namespace

AudioMixer::AudioMixer(World& world) : world_(world) {}

AudioMixer::~AudioMixer() {
    if (device_) device_->Close();
}

// The old device is closed before the new one opens, so a failed open leaves the mixer with no
// device. A rate or channel count of zero or less fails before Open is tried.
bool AudioMixer::SetDevice(std::unique_ptr<AudioDevice> device, int sampleRate, int channels) {
    if (device_) device_->Close();
    device_.reset();
    if (!device) return true;
    if (sampleRate <= 0 || channels <= 0 || !device->Open(sampleRate, channels)) {
        std::string why = device->LastError();
        // The game plays on without sound: a warning, not an error.
        world_.log().Warning("Audio device '" + device->Name() + "' could not be opened" +
                             (why.empty() ? std::string() : " (" + why + ")") + "; playing silently");
        return false;
    }
    device_ = std::move(device);
    sampleRate_ = sampleRate;
    channels_ = channels;
    written_ = lastClock_ = FrameAt(world_.clock().time());
    // Voices are very unlikely to digest to 0, so the first Feed sees a change and mixes sounds
    // already playing for the new device.
    signature_ = 0;
    lastSounded_ = world_.clock().time();
    return true;
}

// At 48000 Hz a product of 799.9999999 gives frame 800, not 799. MixVoice repeats this formula for
// a voice's start, so the two need to change together.
std::int64_t AudioMixer::FrameAt(double time) const {
    // The small bias keeps a clock that sums 1/60 steps from landing a frame short.
    return static_cast<std::int64_t>(std::floor(time * sampleRate_ + 1e-6));
}

// A source is listed once however many voices it has, since Mix would add the voices of a second
// entry twice.
void AudioMixer::Track(AudioSource& source) {
    Ref<AudioSource> ref(source);
    if (std::find(sources_.begin(), sources_.end(), ref) == sources_.end()) sources_.push_back(ref);
}

void AudioMixer::OnIdleFrame() {
    Pump();
}

double AudioMixer::FeedTime() const {
    if (!device_) return Component::kNever;
    // The moment when half of kAhead is left, the threshold Feed tests: with written_ at 72000 and
    // 48000 Hz it is 1.5 - 0.5 = 1.0 s.
    if (Sounding()) return static_cast<double>(written_) / sampleRate_ - kAhead / 2;
    if (device_->Suspended()) return Component::kNever;
    return lastSounded_ + kLinger;
}

// Volumes and times enter by their bits and clips by address, so the passing of time alone leaves
// the digest as it was. A new setting that alters the sound must be added here, or Feed would
// leave the old mix lying ahead.
std::uint64_t AudioMixer::Signature() const {
    std::uint64_t h = 1469598103934665603ull;
    auto add = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const auto& ref : sources_) {
        const AudioSource* source = ref.get();
        if (!source) continue;
        add(reinterpret_cast<std::uintptr_t>(source));
        add(std::bit_cast<std::uint32_t>(source->volume));
        add(source->loop ? 1 : 0);
        for (const AudioVoice& voice : source->voices()) {
            add(reinterpret_cast<std::uintptr_t>(voice.clip));
            add(std::bit_cast<std::uint64_t>(voice.startTime));
            add(std::bit_cast<std::uint32_t>(voice.volumeScale));
            add(voice.main ? 1 : 0);
        }
    }
    return h;
}

// Looks at gain only: a voice counts until it leaves its source's list, even if its clip has run
// out.
bool AudioMixer::Sounding() const {
    for (const auto& ref : sources_) {
        const AudioSource* source = ref.get();
        if (!source || Gain(source->volume, 1) <= 0) continue;  // a muted channel sends only silence
        for (const AudioVoice& voice : source->voices())
            if (Gain(source->volume, voice.volumeScale) > 0) return true;
    }
    return false;
}

void AudioMixer::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Destroy) Pump();
}

void AudioMixer::Feed(double now) {
    const std::int64_t clock = FrameAt(now);
    const std::int64_t ahead = static_cast<std::int64_t>(kAhead * sampleRate_);
    const std::uint64_t signature = Signature();
    const bool changed = signature != signature_;
    signature_ = signature;
    const bool sounding = Sounding();
    if (sounding) lastSounded_ = now;
    // Changed sounds are mixed again from the last feed's frame on (a sound started since then
    // starts there; what lies ahead held the old ones); otherwise the device is topped up once
    // half of what lies ahead has played. Silence is never sent for its own sake.
    std::int64_t from = changed ? std::min(lastClock_, clock) : std::max(written_, clock);
    // Stored only now, because the choice of the first frame above needs the previous feed's
    // value.
    lastClock_ = clock;
    // With nothing to send the span stays empty. At 48000 Hz, with written_ at 48000 and the clock
    // at 24000, the lead is down to half, so frames 48000 to 71999 are sent.
    std::int64_t to = from;
    if (sounding && (changed || written_ - clock <= ahead / 2))
        to = clock + ahead;
    else if (changed && written_ > from)
        to = written_;  // silence over what was mixed ahead
    // Blocks of up to 4096 frames bound the size of block_; a full second at 48000 Hz takes 12
    // writes.
    for (std::int64_t first = from; first < to;) {
        const std::int64_t frames = std::min<std::int64_t>(to - first, 4096);
        block_.resize(static_cast<std::size_t>(frames * channels_));
        Mix(first, sampleRate_, channels_, block_);
        device_->Write(first, block_, clock);
        first += frames;
    }
    written_ = std::max(written_, to);
    // The tolerance covers a wake at FeedTime's lastSounded_ + kLinger where the subtraction
    // rounds just under kLinger; without it FeedTime would name the same moment again.
    if (!sounding && !device_->Suspended() && now - lastSounded_ >= kLinger - 1e-9) device_->Suspend();
}

void AudioMixer::Pump() {
    const double now = world_.clock().time();
    if (device_) Feed(now);
    // A source with no voices left goes too and needs Track to come back. The budget pass runs
    // last, so voices dropped here no longer hold their clips' samples.
    std::erase_if(sources_, [&](const Ref<AudioSource>& s) {
        if (!s) return true;
        s->DropEndedVoices(now);
        return s->voices().empty();
    });
    KeepDecodedInBudget();
}

// Must run before the clips are freed, since KeepDecodedInBudget would otherwise call DropSamples
// through a dangling pointer.
void AudioMixer::Forget(const std::function<bool(const AudioClip*)>& gone) {
    std::erase_if(decoded_, [&](const Decoded& d) {
        if (!gone(d.clip)) return false;
        decodedBytes_ -= d.bytes;
        return true;
    });
}

void AudioMixer::KeepDecodedInBudget() {
    ++pumps_;
    std::vector<const AudioClip*> sounding;
    for (const auto& ref : sources_)
        if (const AudioSource* source = ref.get())
            for (const AudioVoice& voice : source->voices()) sounding.push_back(voice.clip);
    // Stamped on every pump, even under budget, so the order of last play is known once samples
    // must go.
    for (Decoded& d : decoded_)
        if (std::find(sounding.begin(), sounding.end(), d.clip) != sounding.end()) d.lastPlayed = pumps_;
    if (decodedBytes_ <= decodedBudget_) return;
    std::sort(decoded_.begin(), decoded_.end(),
              [](const Decoded& x, const Decoded& y) { return x.lastPlayed < y.lastPlayed; });
    // Goes from the least recently played on and stops once the total fits: at 2.4 MiB against 2,
    // dropping a first clip of 0.5 leaves 1.9 and the rest stay. Clips stamped in this pump are
    // spared, so the total can remain over budget.
    std::erase_if(decoded_, [&](const Decoded& d) {
        if (decodedBytes_ <= decodedBudget_ || d.lastPlayed == pumps_) return false;
        d.clip->DropSamples();
        decodedBytes_ -= d.bytes;
        return true;
    });
}

void AudioMixer::Mix(std::int64_t firstFrame, int sampleRate, int channels, std::span<std::int16_t> out) {
    if (sampleRate <= 0 || channels <= 0) {
        std::fill(out.begin(), out.end(), std::int16_t{0});
        return;
    }
    std::size_t frames = out.size() / static_cast<std::size_t>(channels);
    // Voices are summed unclamped: 30000 + 30000 - 40000 comes out as 20000, while 30000 + 30000
    // alone is cut to 32767 at the end.
    accum_.assign(out.size(), 0.0f);
    for (const auto& ref : sources_) {
        const AudioSource* source = ref.get();
        if (!source) continue;
        for (const AudioVoice& voice : source->voices())
            MixVoice(*source, voice, firstFrame, sampleRate, channels, frames);
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        float s = std::clamp(accum_[i], -32768.0f, 32767.0f);
        out[i] = static_cast<std::int16_t>(std::lrint(s));
    }
}

// Positions come from the absolute frame number, not from a running counter, so Feed can mix any
// span again and a voice carries on across blocks without a seam.
void AudioMixer::MixVoice(const AudioSource& source, const AudioVoice& voice, std::int64_t firstFrame,
                          int sampleRate, int channels, std::size_t frames) {
    const AudioClip* clip = voice.clip;
    if (!clip || clip->channels <= 0 || clip->sampleRate <= 0 || clip->length <= 0) return;
    const std::size_t srcChannels = static_cast<std::size_t>(clip->channels);
    const bool fresh = !clip->SamplesDecoded();
    const std::vector<std::int16_t>& samples = clip->Samples();  // decoded on the clip's first play
    if (fresh && clip->SamplesDecoded()) {
        // The stamp is the number the next KeepDecodedInBudget will count to, so a clip just
        // decoded survives that pass.
        decoded_.push_back({clip, samples.size() * sizeof(std::int16_t), pumps_ + 1});
        decodedBytes_ += decoded_.back().bytes;
    }
    const std::int64_t clipFrames = static_cast<std::int64_t>(samples.size() / srcChannels);
    if (clipFrames == 0) return;
    const float gain = Gain(source.volume, voice.volumeScale);
    if (gain == 0) return;
    // Only a main voice follows the source's loop flag; the others play once.
    const bool looping = voice.main && source.loop;
    const std::int16_t* pcm = samples.data();
    const std::size_t outChannels = static_cast<std::size_t>(channels);

    // The voice starts on the stream frame its start time falls in (the same rounding as the
    // device cursor), so a clock that sums 0.01 steps does not shift it by a frame.
    const std::int64_t startFrame =
        static_cast<std::int64_t>(std::floor(voice.startTime * sampleRate + 1e-6));
    for (std::size_t i = 0; i < frames; ++i) {
        std::int64_t since = firstFrame + static_cast<std::int64_t>(i) - startFrame;
        if (since < 0) continue;
        double elapsed = static_cast<double>(since) / sampleRate;
        if (!looping && elapsed >= clip->length) break;  // ended by the clock
        // A 24000 Hz clip in a 48000 Hz stream is at 1.5 after 3 frames, halfway between its
        // frames 1 and 2. A loop wraps by the frames held, not by the clip's length.
        double pos = elapsed * clip->sampleRate;
        if (looping) pos = std::fmod(pos, static_cast<double>(clipFrames));
        std::int64_t i0 = static_cast<std::int64_t>(pos);
        if (i0 >= clipFrames) {
            if (!looping) break;  // the clip's length says more than its samples hold
            i0 = clipFrames - 1;
        }
        float frac = static_cast<float>(pos - static_cast<double>(i0));
        // The last frame blends into frame 0 in a loop and into itself otherwise, which keeps the
        // read inside the samples.
        std::int64_t i1 = i0 + 1 < clipFrames ? i0 + 1 : (looping ? 0 : i0);
        const std::int16_t* a = pcm + static_cast<std::size_t>(i0) * srcChannels;
        const std::int16_t* b = pcm + static_cast<std::size_t>(i1) * srcChannels;
        float* dst = accum_.data() + i * outChannels;
        auto sample = [&](std::size_t c) { return a[c] + (b[c] - a[c]) * frac; };
        // Mono output takes the average of the source channels: 1000 and 3000 give 2000.
        if (outChannels == 1 && srcChannels > 1) {
            float sum = 0;
            for (std::size_t c = 0; c < srcChannels; ++c) sum += sample(c);
            dst[0] += gain * sum / static_cast<float>(srcChannels);
        } else {
            // Mono feeds every output channel; extra source channels beyond the output's are dropped.
            for (std::size_t c = 0; c < outChannels; ++c)
                dst[c] += gain * sample(std::min(c, srcChannels - 1));
        }
    }
}

}  // namespace talvo
