/*
 * Answers questions about an SDL window by reaching past SDL to its X11 display through Xlib. Each
 * method first fetches the native window info and gives its fallback answer when that fails or
 * another video driver owns the window. Without SDL's X11 driver only the fallbacks are compiled.
 */
#include "front/sdl/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace talvo {

namespace {

// SDL checks the version in the struct before filling it, so it is written first.
bool Info(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE;
}

}  // namespace

bool X11Window::HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (!Info(window, info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // True means "only if it exists": an atom nobody has interned comes back as None, so no
    // manager has set the property.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A missing property also returns Success, with type None and count 0, hence the three checks
    // below.
    int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data);
    bool found = status == Success && type == XA_WINDOW && count == 1;
    // Xlib allocated the buffer; the caller must free it.
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

bool X11Window::ServerSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (!Info(window, info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

bool X11Window::HasDirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (!Info(window, info) || info.subsystem != SDL_SYSWM_X11) return true;
    int opcode = 0, event = 0, error = 0;
    Display* display = info.info.x11.display;
    return XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
           XQueryExtension(display, "DRI2", &opcode, &event, &error);
#else
    (void)window;
    return true;
#endif
}

}  // namespace talvo
