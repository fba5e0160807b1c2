#pragma once

struct SDL_Window;

namespace talvo {

/// What SDL does not tell of an X11 window. On other video drivers every answer is "unknown".
class X11Window {
  public:
    /// Whether a window manager runs on the window's X display (one that says so, as EWMH
    /// managers do on the root window); true when the window is not an X11 window.
    static bool HasWindowManager(SDL_Window* window);
    /// The window's size as the X server has it; false when it is not an X11 window.
    static bool ServerSize(SDL_Window* window, int& width, int& height);
    /// Whether the X server lets clients render on a GPU directly (DRI2 or DRI3); without,
    /// GL can only be a software rasteriser. True when the window is not an X11 window.
    static bool HasDirectRendering(SDL_Window* window);
};

}  // namespace talvo
