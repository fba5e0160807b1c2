#pragma once

#include <string>

#include "platform/core/math.h"

#include <SDL_rect.h>

struct SDL_Window;
struct SDL_Renderer;

namespace talvo {

/// How the window draws: GL on a GPU, or SDL's software renderer straight to the window.
enum class RendererChoice {
    Automatic,  // GL when it runs on a GPU, the software renderer when GL would be software too
    Gl,         // GL whatever it runs on (the software renderer when there is no GL at all)
    Software,
};

/// When the window appears: at once, or hidden until the game loop presents its first picture.
enum class WindowShown { AtOnce, WithFirstFrame };

struct WindowOptions {
    std::string title = "talvo";
    int width = 1280;  // window size in screen points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Automatic;
    WindowShown shown = WindowShown::AtOnce;
};

/// A resizable, high-DPI aware window with a renderer: GL with vsync where a GPU draws it,
/// SDL's software renderer to the window's own surface (no GL at all) otherwise. Needs an
/// SdlContext with video.
class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// False with `error` when no window or renderer could be made.
    bool Open(const WindowOptions& options, std::string& error);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool software() const { return software_; }
    /// The renderer's name ("opengl", "software" ...).
    std::string RendererName() const;
    /// One line for the log: which renderer draws and why.
    const std::string& RendererReason() const { return reason_; }

    /// The drawable size in pixels (larger than the window size on high-DPI screens).
    Vec2 PixelSize() const;
    /// A window point (SDL's, origin upper left) as screen pixels with the origin lower left.
    Vec2 WindowToScreen(float x, float y) const;
    /// A rectangle in screen pixels (origin lower left) as window points (origin upper left).
    Rect ScreenToWindow(const Rect& screen) const;
    /// A touch position (0..1 across the window, from the upper left) as screen pixels.
    Vec2 TouchToScreen(float x, float y) const;

    /// Full screen and back. With no window manager to ask (a bare X server, a kiosk), the
    /// window itself is made borderless and as large as its display, and put back after.
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

  private:
    void SetFullscreen(bool on);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    std::string reason_;
    bool fullscreen_ = false;
    bool covering_ = false;  // full screen by covering the display ourselves
    SDL_Rect windowed_{0, 0, 0, 0};
};

}  // namespace talvo
