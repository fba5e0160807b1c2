#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _TTF_Font;
struct SDL_Vertex;

namespace talvo {

class FontLibrary;

/// Draws the platform's draw list with an SDL renderer. The list's screen (origin lower left,
/// y up) is stretched over the renderer's whole output. Sprite textures are uploaded once per
/// sprite; sprite and text textures are kept while they are in use and dropped after a while
/// unused (a sprite of a node that is gone draws no more).
class DrawListRenderer {
  public:
    DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Clears the output to the list's clear colour and draws its commands in order (no present).
    void Draw(const DrawList& list);
    /// Forgets every texture (after the renderer lost them).
    void DropTextures();

    /// How many sprite textures were uploaded since the start (each sprite once).
    int spriteUploads() const { return spriteUploads_; }
    std::size_t textTextureCount() const { return texts_.size(); }
    std::size_t spriteTextureCount() const { return sprites_.size(); }
    /// Whether the last Draw let textures go (their memory may be given back to the system).
    bool evicted() const { return evicted_; }

  private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct SpriteEntry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    struct Mapping {
        float sx = 1, sy = 1, screenH = 0;
    };

    void DrawSprite(const DrawCommand& c, const Mapping& m);
    /// A sprite cut along its border (corners at their size), one copy per part.
    void DrawSliced(const DrawCommand& c, SDL_Texture* texture, const Mapping& m);
    void DrawText(const DrawCommand& c, const Mapping& m);
    void DrawLine(const DrawCommand& c, const Mapping& m);
    void DrawRect(const DrawCommand& c, const Mapping& m);
    SDL_Texture* SpriteTexture(const Sprite* sprite);
    TextTexture* Text(const DrawCommand& c, int pixelSize, int wrapWidth);
    /// The text's lines as one white surface (null when nothing shows); column 0, 1, 2: left, centre, right.
    static SDL_Surface* RenderLines(_TTF_Font* font, const std::string& text, int wrapWidth, int column);
    void Evict();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::unordered_map<const Sprite*, SpriteEntry> sprites_;
    std::unordered_map<std::string, TextTexture> texts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::uint64_t frame_ = 0;
    int spriteUploads_ = 0;
    bool evicted_ = false;
};

}  // namespace talvo
