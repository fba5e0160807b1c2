// Full screen on an X server with no window manager (a kiosk, a bare Xvfb): the window really
// covers the display, the picture is drawn at that size (no zoomed, cut view), and the second
// toggle gives the window its old size back.

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "front/sdl/sdl_context.h"
#include "front/sdl/sdl_window.h"
#include "front/sdl/x11_window.h"

namespace talvo {
namespace {

/// A private X server for the test, with no window manager.
class Xvfb {
  public:
    explicit Xvfb(int display) : name_(":" + std::to_string(display)) {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            execl("/usr/bin/Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1600x900x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        for (int i = 0; i < 100 && access(socket.c_str(), F_OK) != 0; ++i) usleep(50'000);
        ready_ = access(socket.c_str(), F_OK) == 0;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ready() const { return ready_; }
    const std::string& name() const { return name_; }

  private:
    std::string name_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

void Settle() {
    for (int i = 0; i < 30; ++i) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Delay(10);
    }
}

TEST(FullscreenWindow, WithoutAWindowManagerTheWindowCoversTheDisplayAndComesBack) {
    Xvfb server(150 + static_cast<int>(getpid() % 400));
    if (!server.ready()) GTEST_SKIP() << "no Xvfb on this machine";
    setenv("DISPLAY", server.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    {
        SdlContext sdl(SdlContext::Video);
        ASSERT_TRUE(sdl.ok()) << sdl.error();
        SdlWindow window;
        WindowOptions options;
        options.vsync = false;
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
        Settle();
        EXPECT_FALSE(X11Window::HasWindowManager(window.window()));
        int w = 0, h = 0;
        ASSERT_TRUE(X11Window::ServerSize(window.window(), w, h));
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 720);

        window.ToggleFullscreen();
        Settle();
        ASSERT_TRUE(X11Window::ServerSize(window.window(), w, h));
        EXPECT_EQ(w, 1600);
        EXPECT_EQ(h, 900);
        // The picture is made for the window the X server shows.
        EXPECT_EQ(window.PixelSize(), (Vec2{1600, 900}));

        window.ToggleFullscreen();
        Settle();
        ASSERT_TRUE(X11Window::ServerSize(window.window(), w, h));
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 720);
        EXPECT_EQ(window.PixelSize(), (Vec2{1280, 720}));
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace talvo
