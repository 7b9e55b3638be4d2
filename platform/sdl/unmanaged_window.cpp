/*
 * Talks to Xlib directly about the window SDL made, to find out whether a window manager runs and
 * to place the window when none does. Both public functions first get the X handles from
 * x11WindowOf, whose null display stands for a window that is not on X.
 */
#include "platform/sdl/unmanaged_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

X11Window x11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of info, and the query fails without it.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    return {info.info.x11.display, info.info.x11.window};
}

}  // namespace

// A manager of the conventions names its check window on the root window.
bool hasWindowManager(SDL_Window* window) {
    const X11Window x11 = x11WindowOf(window);
    if (!x11.display) {
        return true;
    }
    // True asks only for an atom that already exists; None means nobody on this display ever named
    // the property.
    const Atom check = XInternAtom(x11.display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(x11.display, DefaultRootWindow(x11.display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &remaining, &value);
    if (value) {
        XFree(value);
    }
    // Reading an absent property also returns Success, with type None, so the type and count must
    // be checked too.
    return status == Success && type == XA_WINDOW && count == 1;
}

void placeUnmanagedWindow(SDL_Window* window, const SDL_Rect& area) {
    const X11Window x11 = x11WindowOf(window);
    // X rejects a size of zero, and a negative one would become huge as unsigned.
    if (!x11.display || area.w <= 0 || area.h <= 0) {
        return;
    }
    XMoveResizeWindow(x11.display, x11.window, area.x, area.y, static_cast<unsigned>(area.w),
                      static_cast<unsigned>(area.h));
    XRaiseWindow(x11.display, x11.window);
    XFlush(x11.display);
}
