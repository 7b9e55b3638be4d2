/*
 * Passes the request on to openDesktopWindow; when that answers null, its error goes into reason,
 * which otherwise stays as it was.
 */
#include "app/window.h"

#include "platform/sdl/desktop_window.h"

std::unique_ptr<WindowBackend> openWindow(int scale, bool fullscreen, const std::string& screenshotFolder,
                                          std::string& reason) {
    std::string error;
    std::unique_ptr<WindowBackend> backend = openDesktopWindow({scale, fullscreen, screenshotFolder}, error);
    if (!backend) {
        reason = "no display found (" + error + ")";
    }
    return backend;
}
