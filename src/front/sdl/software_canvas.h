#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL_rect.h>

#include "platform/gfx/draw_list.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace talvo {

class DrawListRenderer;
class FontLibrary;

/// An off-screen picture drawn by SDL's software renderer: shots need no display and no GPU.
/// Needs an SdlContext (no video part).
class SoftwareCanvas {
  public:
    SoftwareCanvas(int width, int height, FontLibrary& fonts);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Draws the list over the whole picture.
    void Draw(const DrawList& list);
    /// Draws the list only where it differs from the list drawn last; returns the rectangles
    /// drawn (pixels from the upper left), empty when nothing changed.
    const std::vector<SDL_Rect>& DrawChanges(const DrawList& list);
    /// The RGBA bytes of a pixel; y counts from the top row, as in the saved file. Out of the
    /// picture: all zero.
    std::array<std::uint8_t, 4> Pixel(int x, int y) const;
    /// Writes the picture as a PNG; false with `error` filled when it cannot.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

  private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
};

}  // namespace talvo
