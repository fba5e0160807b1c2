// Full screen on an X server with no window manager (a kiosk, a bare Xvfb): the window really
// covers the display, the picture is drawn at that size (no zoomed, cut view), and the second
// toggle gives the window its old size back.

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "front/sdl/sdl_context.h"
#include "front/sdl/sdl_window.h"
#include "front/sdl/x11_window.h"
#include "support/xvfb.h"

namespace talvo {
namespace {

void Settle() {
    for (int i = 0; i < 30; ++i) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Delay(10);
    }
}

std::string SizeText(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// The window's size as the X server has it and as the picture is made, or what is missing.
std::string Sizes(SdlWindow& window, int w, int h) {
    int sw = 0, sh = 0;
    if (!X11Window::ServerSize(window.window(), sw, sh)) return "no X11 window";
    Vec2 pixels = window.PixelSize();
    std::string want = SizeText(w, h);
    std::string server = SizeText(sw, sh);
    std::string picture = SizeText(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    if (server == want && picture == want) return "";
    return "expected " + want + ", the X server has " + server + " and the picture is " + picture;
}

std::string ToggleTwice() {
    SdlContext sdl(SdlContext::Video);
    if (!sdl.ok()) return sdl.error();
    SdlWindow window;
    WindowOptions options;
    options.vsync = false;
    std::string error;
    if (!window.Open(options, error)) return error;
    Settle();
    if (X11Window::HasWindowManager(window.window())) return "a window manager where none runs";
    if (std::string e = Sizes(window, 1280, 720); !e.empty()) return "at first: " + e;
    window.ToggleFullscreen();
    Settle();
    if (std::string e = Sizes(window, 1600, 900); !e.empty()) return "full screen: " + e;
    window.ToggleFullscreen();
    Settle();
    if (std::string e = Sizes(window, 1280, 720); !e.empty()) return "back: " + e;
    return "";
}

TEST(FullscreenWindow, WithoutAWindowManagerTheWindowCoversTheDisplayAndComesBack) {
    Xvfb server;
    if (!server.ready()) GTEST_SKIP() << "no Xvfb on this machine";
    // In a child process: the X and D-Bus libraries keep memory to the end, which the leak
    // checker would count against the test.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("DISPLAY", server.name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        std::string failure = ToggleTwice();
        if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
        std::fflush(stderr);
        _exit(failure.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the line above";
}

}  // namespace
}  // namespace talvo
