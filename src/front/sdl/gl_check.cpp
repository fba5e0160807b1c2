/*
 * Looks for signs that OpenGL would be drawn by the CPU, and names the renderer in use.
 * SoftwareOnly needs no GL context: it goes from environment variables to device files to the X
 * server and returns the first reason found, or an empty string. CurrentRenderer instead asks the
 * context that is current.
 */
#include "front/sdl/gl_check.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "front/sdl/x11_window.h"

namespace talvo {

namespace {

// Unset, empty, "0" and "false" count as off; the comparison is case-sensitive, so "False" counts
// as on.
bool Forced(const char* name) {
    const char* value = std::getenv(name);
    return value && *value && std::string_view(value) != "0" && std::string_view(value) != "false";
}

bool HasGpuDevice() {
    std::error_code ec;
    // With the error code, a missing folder yields no entries instead of throwing, so the answer
    // is then false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

}  // namespace

std::string GlCheck::SoftwareOnly(SDL_Window* window) {
    if (Forced("LIBGL_ALWAYS_SOFTWARE")) return "LIBGL_ALWAYS_SOFTWARE is set";
    if (const char* driver = std::getenv("GALLIUM_DRIVER"); driver && IsSoftwareRasteriser(driver))
        return std::string("GALLIUM_DRIVER is ") + driver;
    const char* video = SDL_GetCurrentVideoDriver();
    // The driver name is null before SDL's video starts; the window is then never queried.
    bool x11 = video && std::string_view(video) == "x11";
#if defined(__linux__)
    if (!HasGpuDevice()) return "no GPU device";
#endif
    if (x11 && !X11Window::HasDirectRendering(window)) return "the X server offers no direct rendering";
    return "";
}

bool GlCheck::IsSoftwareRasteriser(std::string_view renderer) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Matches anywhere in the lowered text, so extra details around the name do no harm.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

std::string GlCheck::CurrentRenderer() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    // Without a current context glGetString has nothing to answer for, so the result is empty.
    if (!SDL_GL_GetCurrentContext()) return "";
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get ? get(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace talvo
