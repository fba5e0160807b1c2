/*
 * Draws into a plain memory surface through SDL's software renderer and reads the result back as
 * single pixels or a PNG file. The constructor builds surface, renderer and drawer in that order
 * and stops at the first that fails; the methods then test for what they need and return an empty
 * result. Both drawing methods flush, so the surface is up to date for the readers.
 */
#include "front/sdl/software_canvas.h"

#include <SDL.h>
#include <png.h>

#include "front/sdl/draw_list_renderer.h"

namespace talvo {

SoftwareCanvas::SoftwareCanvas(int width, int height, FontLibrary& fonts) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) drawer_ = std::make_unique<DrawListRenderer>(renderer_, fonts);
}

SoftwareCanvas::~SoftwareCanvas() {
    // The drawer was handed the renderer, and the renderer draws into the surface, so they go in
    // the reverse order of their making.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::Draw(const DrawList& list) {
    if (!drawer_) return;
    drawer_->Draw(list);
    // SDL may batch drawing commands; without the flush Pixel and SavePng could read the surface
    // before the last of them landed.
    SDL_RenderFlush(renderer_);
}

const std::vector<SDL_Rect>& SoftwareCanvas::DrawChanges(const DrawList& list) {
    static const std::vector<SDL_Rect> kNone;
    if (!drawer_) return kNone;
    const std::vector<SDL_Rect>& drawn = drawer_->DrawChanges(list);
    SDL_RenderFlush(renderer_);
    return drawn;
}

std::array<std::uint8_t, 4> SoftwareCanvas::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Rows are stepped by the pitch, which may be wider than width * 4. With a pitch of 40, pixel
    // (3, 2) starts at byte 2 * 40 + 3 * 4 = 92.
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool SoftwareCanvas::SavePng(const std::string& path, std::string* error) const {
    if (!surface_) {
        if (error) *error = "no picture";
        return false;
    }
    // The surface's bytes are RGBA in memory, rows top to bottom.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, surface_->pixels, surface_->pitch, nullptr)) {
        if (error) *error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace talvo
