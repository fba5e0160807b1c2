#pragma once

// Header-only: it needs the SDL front end, which only the front-end and program tests link.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "front/sdl/font_library.h"
#include "front/sdl/sdl_context.h"
#include "front/sdl/sdl_window.h"

namespace talvo {

/// A window of SDL's dummy video driver (unless the run names another driver), opened with
/// `options`, with the fonts loaded: what a test of the front end draws into and takes events
/// from. The members are made in this order and go in the reverse one.
struct DummyWindow {
    // Before SDL starts, which reads the driver once.
    bool dummyDriver = setenv("SDL_VIDEODRIVER", "dummy", 0) == 0;
    SdlContext sdl{SdlContext::Video};
    SdlWindow window;
    FontLibrary fonts;

    explicit DummyWindow(const WindowOptions& options) {
        if (!sdl.ok()) {
            error_ = sdl.error();
            return;
        }
        opened_ = window.Open(options, error_);
        fonts.Load({});
    }

    /// Options for a window of `width` x `height` pixels, the rest as they come.
    static WindowOptions Sized(int width, int height) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        return options;
    }

    /// Whether SDL started and the window opened; the failure says why not.
    ::testing::AssertionResult Opened() const {
        if (opened_) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << error_;
    }

  private:
    bool opened_ = false;
    std::string error_;
};

}  // namespace talvo
