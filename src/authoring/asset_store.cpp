#include "authoring/asset_store.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <system_error>
#include <thread>
#include <type_traits>

#include "authoring/stb_image_impl.h"
#include "platform/audio/audio_decoder.h"

namespace talvo {

namespace fs = std::filesystem;

AssetStore::AssetStore(fs::path root, AssetOptions options)
    : root_(std::move(root)), options_(std::move(options)) {
    std::error_code ec;
    canonicalRoot_ = fs::weakly_canonical(root_, ec);
    if (ec) canonicalRoot_ = root_.lexically_normal();
}

bool AssetStore::IsPlainPackPath(const std::string& path, std::string& why) {
    if (path.empty()) {
        why = "an empty path";
        return false;
    }
    if (path.front() == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos) {
        why = "a path outside the pack, refused";
        return false;
    }
    std::size_t start = 0;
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
    fs::path full = root_ / path;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        error = "no such file in the pack";
        return false;
    }
    // A link inside the pack may still point out of it.
    fs::path real = fs::weakly_canonical(full, ec);
    if (ec) {
        error = "a file that can't be opened";
        return false;
    }
    auto rel = real.lexically_relative(canonicalRoot_);
    if (rel.empty() || *rel.begin() == "..") {
        error = "a path outside the pack, refused";
        return false;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = "a file that can't be opened";
        return false;
    }
    in.seekg(0, std::ios::end);
    auto size = static_cast<std::size_t>(in.tellg());
    in.seekg(0);
    bytes.resize(size);
    if (size && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "a file that can't be read";
        return false;
    }
    return true;
}

bool AssetStore::DecodeSprite(const std::vector<std::uint8_t>& bytes, Sprite& sprite,
                              std::string& error) const {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "a picture too large to read";
        return false;
    }
    const char* failure = nullptr;
    int size = static_cast<int>(bytes.size());
    if (options_.decodeImages) {
        unsigned char* pixels =
            talvo_image_decode(bytes.data(), size, &sprite.width, &sprite.height, &failure);
        if (pixels) {
            sprite.rgba.assign(pixels, pixels + static_cast<std::size_t>(sprite.width) * sprite.height * 4);
            talvo_image_free(pixels);
            failure = nullptr;
        } else if (!failure) {
            failure = "unknown format";
        }
    } else if (!talvo_image_info(bytes.data(), size, &sprite.width, &sprite.height, &failure)) {
        failure = failure ? failure : "unknown format";
    } else {
        failure = nullptr;
    }
    if (failure || sprite.width <= 0) {
        error = std::string("a file that is no PNG or JPEG picture (") + (failure ? failure : "empty") + ")";
        return false;
    }
    return true;
}

bool AssetStore::DecodeClip(const std::vector<std::uint8_t>& bytes, const std::string& path, AudioClip& clip,
                            std::string& error) const {
    std::string why;
    bool decoded = false;
    if (!options_.decodeClips) {
        auto starts = [&](std::size_t at, const char* magic) {
            std::size_t n = std::char_traits<char>::length(magic);
            return bytes.size() >= at + n &&
                   std::equal(magic, magic + n, bytes.begin() + static_cast<long>(at));
        };
        decoded = starts(0, "OggS") || (starts(0, "RIFF") && starts(8, "WAVE"));
        if (!decoded) why = "neither WAV nor Ogg";
    } else if (options_.decodeClip) {
        decoded = options_.decodeClip(bytes, path, clip, why);
    } else if (auto result = DecodeAudio(bytes, path)) {
        clip = std::move(*result.clip);
        decoded = true;
    } else {
        why = result.error;
    }
    clip.path = path;
    if (!decoded) error = "a file that is no sound the audio layer reads (" + why + ")";
    return decoded;
}

template <class T>
const T* AssetStore::Load(std::map<std::string, Entry<T>>& entries, const std::string& path,
                          std::string& error) {
    auto [it, fresh] = entries.try_emplace(path);
    auto& entry = it->second;
    if (!fresh) {
        error = entry.error;
        return entry.asset.get();
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadPackFile(path, bytes, entry.error)) {
        error = entry.error;
        return nullptr;
    }
    auto asset = std::make_unique<T>();
    asset->path = path;
    if (batch_) {
        // Decoded with the rest of the batch; the object's address is already final.
        entry.asset = std::move(asset);
        entry.bytes = std::move(bytes);
        entry.pending = true;
        return entry.asset.get();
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
    entry.asset = std::move(asset);
    return entry.asset.get();
}

const Sprite* AssetStore::LoadSprite(const std::string& path, std::string& error) {
    return Load(sprites_, path, error);
}

const AudioClip* AssetStore::LoadClip(const std::string& path, std::string& error) {
    return Load(clips_, path, error);
}

void AssetStore::FinishBatch(const std::function<void(const std::string&, const std::string&)>& failed) {
    batch_ = false;
    struct Job {
        const std::string* path;
        std::vector<std::uint8_t>* bytes;
        Sprite* sprite;
        AudioClip* clip;
        std::string* error;
        bool ok = false;
    };
    std::vector<Job> jobs;
    for (auto& [path, entry] : clips_)
        if (entry.pending) jobs.push_back({&path, &entry.bytes, nullptr, entry.asset.get(), &entry.error});
    for (auto& [path, entry] : sprites_)
        if (entry.pending) jobs.push_back({&path, &entry.bytes, entry.asset.get(), nullptr, &entry.error});
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            Job& job = jobs[i];
            job.ok = job.sprite ? DecodeSprite(*job.bytes, *job.sprite, *job.error)
                                : DecodeClip(*job.bytes, *job.path, *job.clip, *job.error);
        }
    };
    unsigned count = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 8);
    count = std::min<unsigned>(count, static_cast<unsigned>(jobs.size() / 8 + 1));
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < count; ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    for (auto& job : jobs) {
        job.bytes->clear();
        job.bytes->shrink_to_fit();
    }
    for (auto& [path, entry] : clips_) entry.pending = false;
    for (auto& [path, entry] : sprites_) entry.pending = false;
    // Failures are dropped in a fixed order, whatever the threads' order was.
    for (auto& [path, entry] : clips_)
        if (entry.asset && !entry.error.empty()) {
            entry.asset.reset();
            if (failed) failed(path, entry.error);
        }
    for (auto& [path, entry] : sprites_)
        if (entry.asset && !entry.error.empty()) {
            entry.asset.reset();
            if (failed) failed(path, entry.error);
        }
}

const Sprite* AssetStore::FindSprite(const std::string& path) const {
    auto it = sprites_.find(path);
    return it == sprites_.end() ? nullptr : it->second.asset.get();
}

const AudioClip* AssetStore::FindClip(const std::string& path) const {
    auto it = clips_.find(path);
    return it == clips_.end() ? nullptr : it->second.asset.get();
}

}  // namespace talvo
