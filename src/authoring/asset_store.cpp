/*
 * Loads a pack's pictures and sounds by path, checks them and can put off the costly decoding
 * until first use. Each path has one map entry that keeps the asset or the error, so a repeated
 * request is answered from the map. During a batch, Load only hands out an unfilled object marked
 * as pending; FinishBatch then reads those files on several threads and drops the ones that
 * failed. Decoders set for later use share ownership of the file reader and read their file again
 * when they run.
 */
#include "authoring/asset_store.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <system_error>
#include <thread>
#include <type_traits>

#include "authoring/pack_file_reader.h"
#include "authoring/png_rows.h"
#include "authoring/stb_image_impl.h"
#include "platform/audio/audio_decoder.h"

namespace talvo {

namespace fs = std::filesystem;

// The reader is built from root_ and not from the parameter, which has been moved from by then;
// this needs root_ to be declared before files_ in the class.
AssetStore::AssetStore(fs::path root, AssetOptions options)
    : root_(std::move(root)),
      files_(std::make_shared<const PackFileReader>(root_)),
      options_(std::move(options)) {}

// Judges the text alone and never looks at the disk or rewrites the path. "img/a.png" passes;
// "img//a.png", "./a.png" and "img/" fail for an empty or '.' part, and "img/../a.png" fails as
// leading outside.
bool AssetStore::IsPlainPackPath(const std::string& path, std::string& why) {
    if (path.empty()) {
        why = "an empty path";
        return false;
    }
    // A backslash is a separator on Windows and a colon can follow a drive letter, so both are
    // refused on every platform.
    if (path.front() == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos) {
        why = "a path outside the pack, refused";
        return false;
    }
    std::size_t start = 0;
    // The test is <= so that a trailing slash gets one more pass: for "img/" start becomes 4, the
    // length, and the empty last part is caught.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            why = "a path outside the pack, refused";
            return false;
        }
        if (part.empty() || part == ".") {
            why = "a path with an empty or '.' part";
            return false;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

bool AssetStore::ReadPackFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                              std::string& error) const {
    if (!IsPlainPackPath(path, error)) return false;
    if (!files_->Read(path, bytes, error)) {
        // This compares the reader's exact wording; if that text changes there, the message passes
        // through without naming the pack.
        if (error == "no such file") error = "no such file in the pack";
        return false;
    }
    return true;
}

namespace {

/// One line on the error stream when a picture or sound that passed its header check does not
/// decode at play; the asset then shows or sounds as nothing.
void TellLateFailure(const std::string& path, const std::string& error) {
    std::cerr << "talvo: " << path << ": " << error << "; left out\n";
}

// Decodes a picture of the size its header gave into `target`: a PNG row by row straight
// there, a JPEG through a block of the decoder's own. `failure` tells why not.
bool DecodePicture(const std::vector<std::uint8_t>& bytes, int width, int height, const PixelTarget& target,
                   std::string& failure) {
    const char* why = nullptr;
    if (talvo_png_is_png(bytes.data(), bytes.size())) {
        // The expected size goes in with the data, and a PNG that fails here is not tried with the
        // other decoder.
        if (talvo_png_decode_rows(bytes.data(), bytes.size(), width, height, target.rows, target.pitch,
                                  target.order == PixelOrder::Bgra, &why))
            return true;
        failure = why;
        return false;
    }
    int w = 0, h = 0;
    // The decoder takes its length as an int, so a longer buffer is clamped and does not wrap to a
    // negative number.
    int size = static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX));
    // The target was sized from the header read earlier, so a file that now gives another size
    // must not be written into it.
    if (!talvo_image_info(bytes.data(), size, &w, &h, &why) || w != width || h != height) {
        failure = "a picture that changed since the pack was loaded";
        return false;
    }
    unsigned char* pixels = talvo_image_decode(bytes.data(), size, &w, &h, &why);
    if (!pixels) {
        failure = why ? why : "unknown format";
        return false;
    }
    // Four bytes per pixel, multiplied as size_t: 640 x 480 gives 1,228,800 bytes. The block
    // belongs to the decoder and is freed once the target has taken the pixels.
    target.WriteRgba({pixels, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4}, w, h);
    talvo_image_free(pixels);
    return true;
}

}  // namespace

// Has three ways to succeed, by the options: the header check alone, the header check with a trial
// decode, or a decoder kept for later. The size is filled in on all three. The pixel count is
// worked out in 64 bits, since 50,000 x 50,000 is 2.5 billion and would overflow a 32-bit int.
bool AssetStore::DecodeSprite(const std::vector<std::uint8_t>& bytes, Sprite& sprite,
                              std::string& error) const {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "a picture too large to read";
        return false;
    }
    const char* failure = nullptr;
    int size = static_cast<int>(bytes.size());
    if (!talvo_image_info(bytes.data(), size, &sprite.width, &sprite.height, &failure) || sprite.width <= 0 ||
        sprite.height <= 0) {
        error = std::string("a file that is no PNG or JPEG picture (") + (failure ? failure : "empty") + ")";
        return false;
    }
    // The header alone tells what decoding would cost: a small file may claim gigabytes of pixels.
    if (static_cast<std::int64_t>(sprite.width) * sprite.height > kMaxPicturePixels) {
        error = "a picture of " + std::to_string(sprite.width) + " x " + std::to_string(sprite.height) +
                " pixels, more than the " + std::to_string(kMaxPicturePixels / 1000000) +
                " million a picture may have";
        return false;
    }
    if (!options_.decodeImages) {
        if (!options_.decodeToCheck) return true;
        // The trial decode writes into memory that is thrown away on return; only its success
        // matters, and the sprite gets no pixels and no decoder.
        std::vector<std::uint8_t> scratch(static_cast<std::size_t>(sprite.width) *
                                          static_cast<std::size_t>(sprite.height) * 4);
        std::string why;
        if (!DecodePicture(bytes, sprite.width, sprite.height,
                           {scratch.data(), static_cast<std::ptrdiff_t>(sprite.width) * 4, PixelOrder::Rgba},
                           why)) {
            error = "a picture cut short or damaged past its header (the decoder says \"" + why + "\")";
            return false;
        }
        return true;
    }
    // The pixels wait for their first use, and so does the file: it is read again then rather
    // than kept (a pack's pictures hold megabytes the screen in view never needs).
    sprite.SetDecoder([files = files_, path = sprite.path, width = sprite.width, height = sprite.height](
                          const PixelTarget& target, std::string& why) {
        // The lambda holds copies of the path and size and a share of the reader, so it refers to
        // neither the store nor the sprite. It calls the reader directly, as the path was checked
        // when the asset was loaded.
        std::vector<std::uint8_t> bytes;
        if (!files->Read(path, bytes, why)) {
            TellLateFailure(path, why);
            return false;
        }
        std::string failure;
        if (!DecodePicture(bytes, width, height, target, failure)) {
            why = "a picture that does not decode (" + failure + ")";
            TellLateFailure(path, why);
            return false;
        }
        return true;
    });
    return true;
}

// Goes one of three ways: a look at the signature, a decoder supplied in the options, or a probe
// of the headers with decoding put off. They meet at the end through `decoded` and `why`, except
// for the full check, which returns early with a message of its own.
bool AssetStore::DecodeClip(const std::vector<std::uint8_t>& bytes, const std::string& path, AudioClip& clip,
                            std::string& error) const {
    std::string why;
    bool decoded = false;
    if (!options_.decodeClips) {
        // The length is tested before comparing, so a short file simply does not match. A WAV file
        // has "RIFF" at 0 and "WAVE" at 8, which takes at least 12 bytes.
        auto starts = [&](std::size_t at, const char* magic) {
            std::size_t n = std::char_traits<char>::length(magic);
            return bytes.size() >= at + n &&
                   std::equal(magic, magic + n, bytes.begin() + static_cast<long>(at));
        };
        decoded = starts(0, "OggS") || (starts(0, "RIFF") && starts(8, "WAVE"));
        if (!decoded) why = "neither WAV nor Ogg";
        if (decoded && options_.decodeToCheck) {
            AudioDecodeResult full = DecodeAudio(bytes, path);
            // A decode can yield a clip and still report damage, so both are tested, and the
            // message takes whichever text applies.
            if (!full || !full.damage.empty()) {
                error = "a sound that does not decode whole (" + (full ? full.damage : full.error) + ")";
                clip.path = path;
                return false;
            }
            clip.sampleRate = full.clip->sampleRate;
            clip.channels = full.clip->channels;
            clip.length = full.clip->length;
        }
    } else if (options_.decodeClip) {
        decoded = options_.decodeClip(bytes, path, clip, why);
    } else if (auto result = ProbeAudio(bytes, path)) {
        // Rate, channels and length from the headers now; the samples on the first play.
        clip = std::move(*result.clip);
        // The file is read again on the first play rather than kept: most voices never play.
        clip.SetDecoder([files = files_, path, rate = clip.sampleRate, channels = clip.channels](
                            std::vector<std::int16_t>& samples, std::string& failure) {
            std::vector<std::uint8_t> again;
            if (!files->Read(path, again, failure)) {
                TellLateFailure(path, failure);
                return false;
            }
            AudioDecodeResult full = DecodeAudio(again, path);
            // The rate and channel count were given out when the headers were probed, so samples
            // of another shape must not be handed over. Dropping the clip sends this case through
            // the same failure branch as a decode that did not work.
            if (full && (full.clip->sampleRate != rate || full.clip->channels != channels)) {
                full.clip.reset();
                full.error = "a sound that changed since the pack was loaded";
            }
            if (!full) {
                failure = full.error;
                TellLateFailure(path, failure);
                return false;
            }
            samples = full.clip->ReleaseSamples();
            return true;
        });
        decoded = true;
    } else {
        why = result.error;
    }
    // Set after the branches, because the probe replaces the whole clip, including the path Load
    // had put in it.
    clip.path = path;
    if (!decoded) error = "a file that is no sound the audio layer reads (" + why + ")";
    return decoded;
}

// The store owns what it returns. A failure is remembered with its text, so asking again gives
// null and the same error without a second read. During a batch, a non-null result means only that
// the path is well formed: FinishBatch may still delete the object.
template <class T>
const T* AssetStore::Load(std::map<std::string, Entry<T>>& entries, const std::string& path,
                          std::string& error) {
    // try_emplace adds an entry only for a new path, and `fresh` tells which case it was.
    // References into a std::map stay valid when other entries are added.
    auto [it, fresh] = entries.try_emplace(path);
    auto& entry = it->second;
    if (!fresh) {
        error = entry.error;
        return entry.asset.get();
    }
    auto asset = std::make_unique<T>();
    asset->path = path;
    if (batch_) {
        // Read and decoded with the rest of the batch, on its threads, one file at a time (a
        // pack's files are never all in memory at once); the object's address is already final.
        if (!IsPlainPackPath(path, entry.error)) {
            error = entry.error;
            return nullptr;
        }
        entry.asset = std::move(asset);
        entry.pending = true;
        return entry.asset.get();
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadPackFile(path, bytes, entry.error)) {
        error = entry.error;
        return nullptr;
    }
    bool ok;
    if constexpr (std::is_same_v<T, Sprite>)
        ok = DecodeSprite(bytes, *asset, entry.error);
    else
        ok = DecodeClip(bytes, path, *asset, entry.error);
    if (!ok) {
        error = entry.error;
        return nullptr;
    }
    // The asset moves into the entry only after it has passed, so a failed load leaves an entry
    // with an error and no object.
    entry.asset = std::move(asset);
    return entry.asset.get();
}

const Sprite* AssetStore::SetSpriteBorder(const std::string& path, SpriteBorder border, std::string& error) {
    if (!LoadSprite(path, error)) return nullptr;
    // The load above succeeded, so the entry exists and [] does not create one. The border is set
    // on the shared object, so everyone holding this sprite gets it.
    Sprite* sprite = sprites_[path].asset.get();
    sprite->border = border;
    return sprite;
}

const Sprite* AssetStore::LoadSprite(const std::string& path, std::string& error) {
    return Load(sprites_, path, error);
}

const AudioClip* AssetStore::LoadClip(const std::string& path, std::string& error) {
    return Load(clips_, path, error);
}

void AssetStore::FinishBatch(const std::function<void(const std::string&, const std::string&)>& failed) {
    // Cleared first, so a load requested from now on, even from inside `failed`, reads its file at
    // once.
    batch_ = false;
    struct Job {
        // One of sprite and clip is set and the other is null, which tells the worker how to
        // decode. The pointers lead into map entries, so no entry may be removed while the jobs
        // run.
        const std::string* path;
        Sprite* sprite;
        AudioClip* clip;
        std::string* error;
    };
    std::vector<Job> jobs;
    for (auto& [path, entry] : clips_)
        if (entry.pending) jobs.push_back({&path, nullptr, entry.asset.get(), &entry.error});
    for (auto& [path, entry] : sprites_)
        if (entry.pending) jobs.push_back({&path, entry.asset.get(), nullptr, &entry.error});
    // Only headers are read here, but opening an Ogg stream still builds its code books: a
    // pack's few hundred voices are worth a few threads.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // fetch_add gives each index to one thread, and a job writes only to its own asset and
        // error. A decodeClip function set in the options is called from several threads at once
        // here.
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            Job& job = jobs[i];
            std::vector<std::uint8_t> bytes;
            // A failed read leaves its text in the entry's error, which is what marks the asset
            // for removal below.
            if (!ReadPackFile(*job.path, bytes, *job.error)) continue;
            if (job.sprite)
                DecodeSprite(bytes, *job.sprite, *job.error);
            else
                DecodeClip(bytes, *job.path, *job.clip, *job.error);
        }
    };
    // hardware_concurrency may return 0, so at least 1 is assumed, and 8 is the upper limit. The
    // next line scales by work: 10 jobs allow 1 thread and 100 allow 7, since 100 / 16 + 1 is 7.
    unsigned count = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 8);
    count = std::min<unsigned>(count, static_cast<unsigned>(jobs.size() / 16 + 1));
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread does its share too; with a count of 1 no
    // thread is started.
    for (unsigned t = 1; t < count; ++t) threads.emplace_back(work);
    work();
    // All threads must have ended before the entries are changed and `jobs` goes out of scope.
    for (auto& t : threads) t.join();
    // Clearing the mark keeps a later batch from reading these files again.
    for (auto& [path, entry] : clips_) entry.pending = false;
    for (auto& [path, entry] : sprites_) entry.pending = false;
    // Failures are dropped in a fixed order, whatever the threads' order was.
    for (auto& [path, entry] : clips_)
        if (entry.asset && !entry.error.empty()) {
            // Pointers handed out for this path during the batch end here, before `failed` is
            // called, so the callback must not read through them. The entry stays with its error,
            // and later requests get null and the same text.
            entry.asset.reset();
            if (failed) failed(path, entry.error);
        }
    // Sprites follow the clips, and each map is walked in the order of its paths.
    for (auto& [path, entry] : sprites_)
        if (entry.asset && !entry.error.empty()) {
            entry.asset.reset();
            if (failed) failed(path, entry.error);
        }
}

// Looks without loading, so null means either a path never requested or one that failed. During a
// batch the object found may not have been read yet.
const Sprite* AssetStore::FindSprite(const std::string& path) const {
    auto it = sprites_.find(path);
    return it == sprites_.end() ? nullptr : it->second.asset.get();
}

// Lists every path ever requested as a clip, in map order, including those that failed to load.
std::vector<std::string> AssetStore::ClipPaths() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [path, entry] : clips_) out.push_back(path);
    return out;
}

const AudioClip* AssetStore::FindClip(const std::string& path) const {
    auto it = clips_.find(path);
    return it == clips_.end() ? nullptr : it->second.asset.get();
}

}  // namespace talvo
