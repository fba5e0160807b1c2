#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "front/sdl/texture_cache.h"
#include "platform/gfx/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;
struct _TTF_Font;
struct SDL_Vertex;

namespace talvo {

class FontLibrary;

/// Draws the platform's draw list with an SDL renderer. The list's screen (origin lower left,
/// y up) is stretched over the renderer's whole output. Its textures live in a TextureCache:
/// each picture is uploaded once while it is drawn, and what is no longer drawn goes after a
/// while, or at once on ReleaseUndrawn.
class DrawListRenderer {
  public:
    DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Clears the output to the list's clear colour and draws its commands in order (no present).
    void Draw(const DrawList& list);
    /// Forgets every texture (after the renderer lost them).
    void DropTextures() { textures_.Clear(); }
    /// Releases the textures the last Draw did not use (another scene is in play: nothing of
    /// the last one should stay); true when any went.
    bool ReleaseUndrawn();

    const TextureCache& textures() const { return textures_; }
    /// Whether the last Draw let textures go (their memory may be given back to the system).
    bool evicted() const { return evicted_; }

  private:
    struct Mapping {
        float sx = 1, sy = 1, screenH = 0;
    };

    void DrawSprite(const DrawCommand& c, const Mapping& m);
    void DrawText(const DrawCommand& c, const Mapping& m);
    void DrawLine(const DrawCommand& c, const Mapping& m);
    void DrawRect(const DrawCommand& c, const Mapping& m);
    const TextureCache::Text* Text(const DrawCommand& c, int pixelSize, int wrapWidth);
    /// The text's lines as one white surface (null when nothing shows); column 0, 1, 2: left, centre, right.
    static SDL_Surface* RenderLines(_TTF_Font* font, const std::string& text, int wrapWidth, int column);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextureCache textures_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool evicted_ = false;
};

}  // namespace talvo
