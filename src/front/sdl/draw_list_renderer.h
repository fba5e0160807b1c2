#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

#include "front/sdl/draw_list_damage.h"
#include "front/sdl/stretch_cache.h"
#include "front/sdl/texture_cache.h"
#include "platform/gfx/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;
struct _TTF_Font;
struct SDL_Vertex;

namespace talvo {

class FontLibrary;

/// What a change of the picture redraws: the damaged rectangles, or the whole output (for a
/// renderer whose output does not keep the last picture, as a GL back buffer).
enum class Repaint { Changed, Whole };

/// Draws the platform's draw list with an SDL renderer. The list's screen (origin lower left,
/// y up) is stretched over the renderer's whole output. Its textures live in a TextureCache:
/// each picture is uploaded once while it is drawn, and what is no longer drawn goes after a
/// while, or at once on ReleaseUndrawn. Between frames it can redraw only where the list
/// changed; on the software renderer pictures are then drawn from copies at their drawn size,
/// so that such a redraw equals a full one pixel for pixel.
class DrawListRenderer {
  public:
    DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Clears the output to the list's clear colour and draws its commands in order (no present).
    void Draw(const DrawList& list);
    /// Draws the list only where it differs from the list drawn last, each damaged rectangle
    /// cleared and drawn over; the whole output at the first call, after Invalidate, or when
    /// the output size changed. Returns the rectangles drawn (output pixels, origin upper
    /// left); empty when nothing changed.
    const std::vector<SDL_Rect>& DrawChanges(const DrawList& list, Repaint repaint = Repaint::Changed);
    /// The next DrawChanges draws everything (the output lost its picture).
    void Invalidate() { damage_.Invalidate(); }
    /// Whether the last DrawChanges drew the whole output.
    bool drewWhole() const { return damage_.whole() || repaintedWhole_; }
    /// Forgets every texture (after the renderer lost them); the next frame is drawn whole.
    void DropTextures();
    /// Releases the textures the last Draw did not use (another scene is in play: nothing of
    /// the last one should stay); true when any went.
    bool ReleaseUndrawn();
    /// Releases the pictures' textures `list` does not draw, before it is drawn: a new scene's
    /// pictures then never take memory beside the last one's.
    bool ReleaseSpritesNotIn(const DrawList& list);

    const TextureCache& textures() const { return textures_; }
    /// Whether the last Draw let textures go (their memory may be given back to the system).
    bool evicted() const { return evicted_; }

  private:
    struct Mapping {
        float sx = 1, sy = 1, screenH = 0;
    };
    /// A command made ready to draw: the output pixels it may touch (empty: none) and the
    /// texture part it copies where.
    struct Prepared {
        SDL_Rect bounds{0, 0, 0, 0};
        SDL_Texture* texture = nullptr;
        SDL_Rect src{0, 0, 0, 0};
        SDL_FRect dst{0, 0, 0, 0};
        bool hidden = false;  // wholly under a later opaque command: not drawn
        bool opaque = false;  // a picture whose every pixel is opaque: copied without blending
        bool flat = false;    // a picture of one colour: drawn as a fill of `dst` in `fill`
        SDL_Color fill{0, 0, 0, 0};
        bool joined = false;  // a sliced picture drawn from one copy of all its parts
    };

    Mapping MappingOf(const DrawList& list) const;
    /// Finds every command's bounds and textures (keeping all the list shows in use).
    void Prepare(const DrawList& list, const Mapping& m);
    /// `cover`: the output pixels a later command paints opaque; a picture wholly under it
    /// whose texture is not ready is decoded on a worker meanwhile, and not drawn.
    void PrepareSprite(const DrawCommand& c, const Mapping& m, const SDL_Rect& cover, Prepared& p);
    /// A sliced picture on the software renderer: its parts stretched once into one copy at the
    /// drawn size, so that its texture can go as a whole picture's does. False when it is drawn
    /// part by part (blown up far past the output, or without pixels).
    bool PrepareJoinedSlices(const DrawCommand& c, const Mapping& m, Prepared& p);
    /// Counts a command of `sprite` drawn from a copy this frame; the last of its commands lets
    /// its texture go.
    void CountCopyUse(const Sprite& sprite);
    /// The output pixels `c` surely paints opaque (empty when none, or when they lie within
    /// `over`, painted later). A picture large enough to hide others is uploaded here to be
    /// looked at.
    /// A whole picture of one colour is prepared as a fill of its rect; false for any other.
    bool PrepareFlat(const DrawCommand& c, Prepared& p);
    SDL_Rect OpaqueArea(const DrawCommand& c, const Mapping& m, const SDL_Rect& over);
    void PrepareText(const DrawCommand& c, const Mapping& m, Prepared& p);
    /// Whether a region's drawing is clipped to it, or is the whole output.
    enum class Clip { None, ToRegion };
    /// Clears `region` and draws the commands that reach into it (the whole output: no clip).
    void DrawRegion(const DrawList& list, const Mapping& m, const SDL_Rect& region, Clip clip);
    void DrawSprite(const DrawCommand& c, const Prepared& p, const Mapping& m);
    /// Whether DrawSliced draws, or only asks for the parts' stretched copies (the software
    /// renderer's) so that they are kept.
    enum class SlicePass { Draw, CopiesOnly };
    /// A sprite cut along its border (corners at their size), one copy per part.
    void DrawSliced(const DrawCommand& c, SDL_Texture* texture, const Mapping& m, SlicePass pass);
    void DrawText(const Prepared& p, const DrawCommand& c);
    void DrawLine(const DrawCommand& c, const Mapping& m);
    void DrawRect(const DrawCommand& c, const Mapping& m);
    const TextureCache::Text* Text(const DrawCommand& c, int pixelSize, int wrapWidth);
    /// The text's lines as one white surface (null when nothing shows); column 0, 1, 2: left, centre, right.
    static SDL_Surface* RenderLines(_TTF_Font* font, const std::string& text, int wrapWidth, int column);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextureCache textures_;
    StretchCache stretched_;
    DrawListDamage damage_;
    bool software_ = false;
    int outW_ = 0;
    int outH_ = 0;
    std::vector<Prepared> prepared_;
    std::vector<SDL_Rect> bounds_;
    std::vector<SDL_Rect> covers_;  // per command, the largest opaque area drawn after it
    std::unordered_map<std::uint64_t, int> spriteUses_;  // commands drawing each picture this frame
    std::unordered_map<std::uint64_t, int> copyUses_;    // of those, the ones drawn from a copy
    std::vector<StretchCache::Part> parts_;
    std::vector<const Sprite*> newPictures_;  // drawn this frame with no texture yet
    // Frames within which a picture copied again keeps its texture (it is being resized).
    static constexpr std::uint64_t kResizeFrames = 60;
    // A picture smaller than this keeps its texture beside its copy: too little to matter.
    static constexpr long long kDropTextureBytes = 64 * 64 * 4;
    std::unordered_map<std::uint64_t, std::uint64_t> sourcesDropped_;  // picture: frame its texture went
    std::uint64_t frame_ = 0;
    std::vector<SDL_Rect> whole_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool repaintedWhole_ = false;
    bool evicted_ = false;
};

}  // namespace talvo
