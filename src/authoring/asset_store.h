#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "authoring/pack_file_reader.h"
#include "platform/audio/audio_clip.h"
#include "platform/gfx/sprite.h"

namespace talvo {

/// Turns the bytes of a sound file into a clip; false with `error` set when it can't.
using ClipDecoder = std::function<bool(std::span<const std::uint8_t> bytes, const std::string& path,
                                       AudioClip& clip, std::string& error)>;

struct AssetOptions {
    /// false: pictures are only opened far enough to know their size (checking a pack). true:
    /// the same at load, and the pixels are decoded on first use.
    bool decodeImages = true;
    /// false: sounds are only told apart by their first bytes (WAV or Ogg) and carry no samples
    /// (checking a pack: decoding every voice costs more than all the rest).
    bool decodeClips = true;
    /// With decodeImages or decodeClips false: each such file is still decoded once, on the
    /// batch's threads, and its pixels or samples dropped, so a file broken past its header is told
    /// at load rather than at play (checking a pack).
    bool decodeToCheck = false;
    /// null: the audio layer's headers at load, its decoder (WAV and Ogg Vorbis) on the first
    /// play. Given: called at load for the whole clip (tests stand in for real sounds), from
    /// several threads at once.
    ClipDecoder decodeClip;
};

/// The pictures and sounds of one pack, by their path inside it ("images/cat.png"), loaded
/// once on first use and kept for the run. Paths that leave the pack are refused.
class AssetStore {
  public:
    /// Pictures above this many pixels (4096 x 4096) are refused from their header: a full-screen
    /// background is 2 million.
    static constexpr std::int64_t kMaxPicturePixels = 4096 * 4096;

    AssetStore(std::filesystem::path root, AssetOptions options);

    /// The sprite at `path`, loading it on first use; null with `error` set.
    const Sprite* LoadSprite(const std::string& path, std::string& error);
    const AudioClip* LoadClip(const std::string& path, std::string& error);
    /// Gives the picture at `path` its slicing border, loading it first; null with `error` set
    /// when there is no such picture.
    const Sprite* SetSpriteBorder(const std::string& path, SpriteBorder border, std::string& error);
    /// Already loaded assets only (null otherwise).
    const Sprite* FindSprite(const std::string& path) const;
    const AudioClip* FindClip(const std::string& path) const;
    std::size_t SpriteCount() const { return sprites_.size(); }
    std::size_t ClipCount() const { return clips_.size(); }
    /// Every sound path asked for so far, found or not, sorted.
    std::vector<std::string> ClipPaths() const;

    /// From here on, loads leave reading and decoding to FinishBatch; the returned objects keep
    /// their addresses. Loading a pack's records runs as one batch.
    void BeginBatch() { batch_ = true; }
    bool InBatch() const { return batch_; }
    /// Reads the files and headers of everything loaded since BeginBatch, on a few threads. Each asset that
    /// doesn't pass is dropped (its pointers must be cleared by the caller) and told to `failed`.
    void FinishBatch(const std::function<void(const std::string& path, const std::string& error)>& failed);

    /// Whether `path` is a plain path inside a pack: relative, '/'-separated, no empty, "." or
    /// ".." parts. `why` tells what is wrong otherwise.
    static bool IsPlainPackPath(const std::string& path, std::string& why);
    /// Reads a file inside the pack, refusing paths (and links) that lead outside it.
    bool ReadPackFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) const;

  private:
    template <class T>
    struct Entry {
        std::unique_ptr<T> asset;  // null when loading failed
        std::string error;
        bool pending = false;  // waiting for the batch to read and decode it
    };

    template <class T>
    const T* Load(std::map<std::string, Entry<T>>& entries, const std::string& path, std::string& error);
    /// Read the headers (the size, the rate and length) and leave the pixels and samples to a
    /// decoder kept with the asset, which reads the file again when first asked.
    bool DecodeSprite(const std::vector<std::uint8_t>& bytes, Sprite& sprite, std::string& error) const;
    bool DecodeClip(const std::vector<std::uint8_t>& bytes, const std::string& path, AudioClip& clip,
                    std::string& error) const;

    std::filesystem::path root_;
    std::shared_ptr<const PackFileReader> files_;  // shared with the decoders, which read again
    AssetOptions options_;
    bool batch_ = false;
    std::map<std::string, Entry<Sprite>> sprites_;
    std::map<std::string, Entry<AudioClip>> clips_;
};

}  // namespace talvo
