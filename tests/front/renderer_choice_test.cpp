// Which renderer the window draws with: never GL when GL could only be a software rasteriser,
// and the software renderer then draws to the window without any GL behind it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "front/sdl/gl_check.h"
#include "front/sdl/sdl_context.h"
#include "front/sdl/sdl_window.h"
#include "support/xvfb.h"

namespace talvo {
namespace {

TEST(RendererChoice, SoftwareRasterisersAreToldFromGpus) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // The Radeon row carries the word LLVM although it is a GPU, so LLVM alone in a name must not
    // count as software. An empty name is expected to count as not software.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlCheck::IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

// Which renderer a window is expected to get.
enum class Drawn { InSoftware, ByGl };

// One window per choice; what is wrong, or empty.
std::string OpenWith(RendererChoice choice, Drawn drawn, const char* reasonPart) {
    const bool wantSoftware = drawn == Drawn::InSoftware;
    // Declared before the window, so it is destroyed after it on each of the early returns below.
    SdlContext sdl(SdlContext::Video);
    if (!sdl.ok()) return sdl.error();
    SdlWindow window;
    WindowOptions options;
    options.vsync = false;
    options.renderer = choice;
    std::string error;
    if (!window.Open(options, error)) return error;
    if (window.software() != wantSoftware) return "software " + std::to_string(window.software());
    // A substring match: the caller gives only the part of the reason that its case fixes.
    if (window.RendererReason().find(reasonPart) == std::string::npos)
        return "reason: " + window.RendererReason();
    if (wantSoftware) {
        // These two checks ask SDL itself, since software() and the reason only repeat what the
        // window says of its own choice.
        if (SDL_GetWindowFlags(window.window()) & SDL_WINDOW_OPENGL)
            return "a GL window behind the software one";
        if (SDL_GL_GetCurrentContext()) return "a GL context";
        if (window.RendererName() != "software") return "renderer " + window.RendererName();
        // The picture goes to the window's own surface.
        SDL_SetRenderDrawColor(window.renderer(), 10, 200, 30, 255);
        SDL_RenderClear(window.renderer());
        SDL_RenderPresent(window.renderer());
        // The clear fills the whole target, so the first pixel stands for all of it. SDL_GetRGB
        // goes through the surface's format because the channel order is the window's; three
        // different values (10, 200, 30) make swapped channels show.
        SDL_Surface* surface = SDL_GetWindowSurface(window.window());
        if (!surface) return "no window surface";
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[0], surface->format, &r, &g, &b);
        if (r != 10 || g != 200 || b != 30) return "the surface was not drawn";
    }
    return "";
}

// Runs one case in a forked process, so its environment changes and SDL state end with it and
// cannot reach the next case. A gtest failure recorded in the child would be lost to the parent,
// so the child prints its text and reports through its exit status.
void InChild(const std::string& display, const char* forceSoftware, RendererChoice choice, Drawn drawn,
             const char* reasonPart) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // SDL reads this variable as a renderer hint; an inherited value could override the choice
        // under test.
        unsetenv("SDL_RENDER_DRIVER");
        // Null removes the variable rather than leaving it inherited, so the automatic case has to
        // detect software GL without its help.
        if (forceSoftware)
            setenv("LIBGL_ALWAYS_SOFTWARE", forceSoftware, 1);
        else
            unsetenv("LIBGL_ALWAYS_SOFTWARE");
        std::string failure = OpenWith(choice, drawn, reasonPart);
        if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
        std::fflush(stderr);
        // _exit skips the exit handlers and test teardown copied from the parent; it does not
        // flush stdio either, hence the fflush before it.
        _exit(failure.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status, so WIFEXITED is checked first and a crash
    // fails the case too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the line above";
}

TEST(RendererChoice, WithoutAGpuTheWindowDrawsInSoftwareWithoutGl) {
    Xvfb server;
    if (!server.ready()) GTEST_SKIP() << "no Xvfb on this machine";
    {
        SCOPED_TRACE("asked for");
        InChild(server.name(), nullptr, RendererChoice::Software, Drawn::InSoftware,
                "software renderer (asked for)");
    }
    {
        SCOPED_TRACE("GL forced to software");
        InChild(server.name(), "1", RendererChoice::Automatic, Drawn::InSoftware, "LIBGL_ALWAYS_SOFTWARE");
    }
    {
        // Xvfb offers no direct rendering: GL there is always a software rasteriser.
        SCOPED_TRACE("automatic on Xvfb");
        InChild(server.name(), nullptr, RendererChoice::Automatic, Drawn::InSoftware, "software renderer");
    }
}

}  // namespace
}  // namespace talvo
