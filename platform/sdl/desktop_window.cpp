/*
 * Passes the settings to SdlBackend::open and returns its window or null.
 */
#include "platform/sdl/desktop_window.h"

#include "platform/sdl/sdl_backend.h"

std::unique_ptr<WindowBackend> openDesktopWindow(const WindowSettings& settings, std::string& error) {
    return SdlBackend::open(settings, error);
}
