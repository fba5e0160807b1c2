#include "authoring/asset_store.h"

#include <fstream>
#include <system_error>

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

const Sprite* AssetStore::LoadSprite(const std::string& path, std::string& error) {
    auto [it, fresh] = sprites_.try_emplace(path);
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
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = entry.error = "a picture too large to read";
        return nullptr;
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->path = path;
    const char* failure = nullptr;
    int size = static_cast<int>(bytes.size());
    if (options_.decodeImages) {
        unsigned char* pixels =
            talvo_image_decode(bytes.data(), size, &sprite->width, &sprite->height, &failure);
        if (pixels) {
            sprite->rgba.assign(pixels,
                                pixels + static_cast<std::size_t>(sprite->width) * sprite->height * 4);
            talvo_image_free(pixels);
        }
    } else if (!talvo_image_info(bytes.data(), size, &sprite->width, &sprite->height, &failure)) {
        failure = failure ? failure : "unknown format";
    } else {
        failure = nullptr;
    }
    if (failure || sprite->width <= 0) {
        error = entry.error =
            std::string("a file that is no PNG or JPEG picture (") + (failure ? failure : "empty") + ")";
        return nullptr;
    }
    entry.asset = std::move(sprite);
    return entry.asset.get();
}

const AudioClip* AssetStore::LoadClip(const std::string& path, std::string& error) {
    auto [it, fresh] = clips_.try_emplace(path);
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
    auto clip = std::make_unique<AudioClip>();
    std::string why;
    bool decoded = false;
    if (options_.decodeClip) {
        decoded = options_.decodeClip(bytes, path, *clip, why);
    } else if (auto result = DecodeAudio(bytes, path)) {
        *clip = std::move(*result.clip);
        decoded = true;
    } else {
        why = result.error;
    }
    if (!decoded) {
        error = entry.error = "a file that is no sound the audio layer reads (" + why + ")";
        return nullptr;
    }
    clip->path = path;
    entry.asset = std::move(clip);
    return entry.asset.get();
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
