#pragma once

#include <string>
#include <string_view>

struct SDL_Window;

namespace talvo {

/// Tells whether drawing with GL would run on a GPU. A software rasteriser costs more start-up
/// time and memory (a compiler and its threads) than SDL's own software renderer saves.
class GlCheck {
  public:
    /// Why GL can only be a software rasteriser here, found without opening GL (the
    /// environment forcing it, no GPU device, an X server without direct rendering); empty
    /// when a GPU may answer.
    static std::string SoftwareOnly(SDL_Window* window);
    /// Whether a GL_RENDERER string names a software rasteriser (llvmpipe, softpipe, swrast).
    static bool IsSoftwareRasteriser(std::string_view renderer);
    /// The current GL context's GL_RENDERER string; empty without one.
    static std::string CurrentRenderer();
};

}  // namespace talvo
