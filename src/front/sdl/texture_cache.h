#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "front/sdl/picture_decoder.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace talvo {

struct Sprite;

/// The textures one SDL renderer draws with: a picture's, decoded into it on its first draw
/// (with no copy of its own on the software renderer), and a text's, under the key its drawer gives it. A
/// texture not asked for in a while is released, and all those the current frame did not ask for go at once
/// on request (a new scene: nothing of the last one stays).
class TextureCache {
  public:
    /// Frames a texture may go unused before ReleaseStale lets it go.
    static constexpr std::uint64_t kKeepFrames = 120;

    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Starts a frame: what is asked for from here on counts as used in it.
    void BeginFrame() { ++frame_; }

    /// The picture's texture, uploaded now if it has none; null for a picture without pixels
    /// (then not tried again until released).
    SDL_Texture* SpriteTexture(const Sprite& sprite);
    /// The picture's texture if it is ready to use: already uploaded, or decoded off the main
    /// thread and uploaded now. Else its decoding starts on a worker (a picture not seen yet) and
    /// this is null; SpriteTexture then takes what the worker made, or decodes at once.
    SDL_Texture* SpriteTextureAhead(const Sprite& sprite);
    /// Whether the picture's texture is uploaded and every pixel of it is opaque.
    bool SpriteOpaque(std::uint64_t key) const;
    /// Whether the picture's texture is uploaded and all its pixels are one colour (then in
    /// `colour`, red, green, blue, alpha): it can be drawn as a plain fill.
    bool SpriteFlat(std::uint64_t key, std::uint32_t& colour) const;
    /// The text texture under `key`, or null.
    const Text* FindText(const std::string& key);
    /// Makes the texture for `key` from `surface` (which stays the caller's); null when it fails.
    const Text* AddText(const std::string& key, SDL_Surface* surface);

    /// Releases what went unused for kKeepFrames frames (looked at every 30 frames); true when
    /// anything went.
    bool ReleaseStale();
    /// Releases everything the current frame did not ask for; true when anything went.
    bool ReleaseUnused();
    /// Releases every picture's texture but those of `keep` (Sprite::key()); true when any went.
    bool ReleaseSpritesExcept(std::vector<std::uint64_t> keep);
    /// Lets the picture's texture go while the picture stays in use (its copy at the drawn size
    /// is all that is drawn); SpriteTexture decodes it again. True when a texture went.
    bool DropSpriteTexture(std::uint64_t key);
    /// Whether the picture has been uploaded (or tried, or its texture dropped), not just asked
    /// for ahead.
    bool HasSprite(std::uint64_t key) const;
    /// Counts the picture as used this frame (it is drawn from its copy).
    void KeepSprite(std::uint64_t key);
    /// Forgets every texture (after the renderer lost them, or before it goes).
    void Clear();

    /// Pictures uploaded since the start.
    int spriteUploads() const { return spriteUploads_; }
    std::size_t spriteCount() const { return sprites_.size(); }
    /// Pictures decoded on a worker since the start.
    int spritesDecodedAhead() const { return decoder_.decodedOffThread(); }
    std::size_t textCount() const { return texts_.size(); }
    /// Bytes of pixels the live textures hold (four a pixel), and the most they ever held.
    std::size_t bytes() const { return bytes_; }
    std::size_t peakBytes() const { return peakBytes_; }

  private:
    struct SpriteEntry {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
        bool pending = false;  // decoding on a worker, not uploaded yet
        bool opaque = false;   // every pixel's alpha is full
        bool flat = false;     // every pixel is `colour` (bytes red, green, blue, alpha)
        std::uint32_t colour = 0;
        bool dropped = false;  // the texture went; the picture is drawn from its copy
    };
    struct TextEntry {
        Text text;
        std::uint64_t lastUsed = 0;
    };

    bool ReleaseUnusedSince(std::uint64_t frame);
    /// Makes the entry's texture from pixels decoded in the renderer's order (rows packed).
    void Upload(const Sprite& sprite, SpriteEntry& entry, const PictureDecoder::Pixels& pixels);
    void Release(std::uint64_t key, SpriteEntry& entry);
    /// Notes what the decoded pixels are like: opaque, one colour.
    void Survey(SpriteEntry& entry, const std::uint8_t* rows, std::ptrdiff_t pitch, int width, int height,
                PixelOrder order) const;

    SDL_Renderer* renderer_;
    bool software_ = false;  // textures are plain memory the pictures decode into
    std::unordered_map<std::uint64_t, SpriteEntry> sprites_;  // by Sprite::key(), never reused
    std::unordered_map<std::string, TextEntry> texts_;
    std::uint64_t frame_ = 0;
    std::size_t bytes_ = 0;
    std::size_t peakBytes_ = 0;
    int spriteUploads_ = 0;
    PictureDecoder decoder_;
};

}  // namespace talvo
