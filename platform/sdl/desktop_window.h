#pragma once
// The desktop back end as the command line opens it, without SDL's headers, so that only the
// back end itself builds against SDL2.

#include <memory>
#include <string>

#include "platform/window_backend.h"

struct WindowSettings {
    int scale = 2;  // the window is scale times 480 x 272
    bool fullscreen = false;
    std::string screenshotFolder = "screenshots";  // F12's folder, made when first used
};

// Opens the window (platform/sdl/sdl_backend.h); null when there is no display or SDL fails,
// with the reason in error.
std::unique_ptr<WindowBackend> openDesktopWindow(const WindowSettings& settings, std::string& error);
