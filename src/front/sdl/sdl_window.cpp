/*
 * Opens an SDL window, settles which renderer draws into it, and converts between window points
 * and drawing pixels. Open makes the window first because the GL check is given it, then tries GL
 * unless software is asked for or expected, and falls back to software otherwise; the cause is
 * carried along into the reason line. The conversions read the sizes afresh on each call, so they
 * follow a resize. Full screen goes through the window manager or, without one, covers the display
 * by hand.
 */
#include "front/sdl/sdl_window.h"

#include <SDL.h>

#include "front/sdl/gl_check.h"
#include "front/sdl/x11_window.h"

namespace talvo {

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::Open(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A mouse is not a finger: touch events come from touch screens only.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.shown == WindowShown::WithFirstFrame) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    if (options.fullscreen) SetFullscreen(true);
    std::string why;
    bool software = options.renderer == RendererChoice::Software;
    if (software) {
        why = "asked for";
    } else if (options.renderer == RendererChoice::Automatic) {
        // A non-empty answer both settles on software and becomes the text of the reason line.
        // Only the automatic choice asks, so an explicit Gl still tries GL.
        why = GlCheck::SoftwareOnly(window_);
        software = !why.empty();
    }
    if (!software) {
        Uint32 accelerated = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, accelerated);
        std::string gl = renderer_ ? GlCheck::CurrentRenderer() : "";
        if (!renderer_) {
            why = std::string("no GL renderer: ") + SDL_GetError();
            software = true;
        } else if (options.renderer == RendererChoice::Automatic && GlCheck::IsSoftwareRasteriser(gl)) {
            // SDL allows one renderer per window, so the GL one must go before the software one
            // can be made below. An explicit Gl choice does not come here and keeps the
            // rasteriser.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            why = "GL is the software rasteriser " + gl;
            software = true;
        } else {
            reason_ = "Drawing with the GL renderer (" + (gl.empty() ? RendererName() : gl) + ")";
        }
    }
    if (software) {
        // Without this SDL would present the software renderer's picture through GL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        software_ = true;
        reason_ = "Drawing with the software renderer (" + why + ")";
    }
    if (!renderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    // The flag also follows what SDL reports, not just the branch taken above.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) software_ = true;
    return true;
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

Vec2 SdlWindow::PixelSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::WindowToScreen(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 pixels = PixelSize();
    float sx = ww > 0 ? pixels.x / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? pixels.y / static_cast<float>(wh) : 1;
    // The y axis flips after scaling. With a 1280x720 window and 2560x1440 pixels, the point (100,
    // 50) becomes (200, 1440 - 100) = (200, 1340). A zero window size falls back to a scale of 1
    // instead of dividing by zero.
    return {x * sx, pixels.y - y * sy};
}

Rect SdlWindow::ScreenToWindow(const Rect& screen) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 pixels = PixelSize();
    float sx = pixels.x > 0 ? static_cast<float>(ww) / pixels.x : 1;
    float sy = pixels.y > 0 ? static_cast<float>(wh) / pixels.y : 1;
    // A window rectangle starts at its top edge, which on the screen is y + height, so the height
    // is taken off too. With the same sizes, a rectangle at (200, 1240) of 400x100 gives (100, 50)
    // and 200x50.
    return {screen.x * sx, (pixels.y - screen.y - screen.height) * sy, screen.width * sx, screen.height * sy};
}

Vec2 SdlWindow::TouchToScreen(float x, float y) const {
    Vec2 pixels = PixelSize();
    // Touches are fractions of the window, so the window's size in points plays no part: (0.25,
    // 0.25) on 2560x1440 pixels is (640, 1080).
    return {x * pixels.x, pixels.y - y * pixels.y};
}

void SdlWindow::ToggleFullscreen() {
    SetFullscreen(!fullscreen_);
}

void SdlWindow::SetFullscreen(bool on) {
    // Repeating the current state must do nothing: a second "on" while covering would save the
    // display-sized window as the one to go back to.
    if (!window_ || on == fullscreen_) return;
    fullscreen_ = on;
    if (on) {
        // Asking for full screen where no window manager grants it leaves SDL drawing a
        // display-sized picture into the unchanged window: a zoomed, cut view.
        covering_ = !X11Window::HasWindowManager(window_);
        if (!covering_) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        // Position and size are saved before the window is changed, as they are what leaving full
        // screen restores.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) return;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        return;
    }
    // covering_ remembers which way full screen was entered, so that leaving undoes that same way
    // even if a window manager has started or gone since.
    if (!covering_) {
        SDL_SetWindowFullscreen(window_, 0);
        return;
    }
    covering_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    if (windowed_.w > 0 && windowed_.h > 0) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

}  // namespace talvo
