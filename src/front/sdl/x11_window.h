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
};

}  // namespace talvo
