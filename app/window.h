#pragma once
// The desktop window as the program's back end. The build links one of two definitions: the SDL
// window (window_sdl.cpp), or none at all for a build without the desktop (window_none.cpp).

#include <memory>
#include <string>

#include "platform/window_backend.h"

// Opens a window `scale` times 480 x 272, or the whole screen, whose F12 screenshots go into
// `screenshotFolder`; null when there is none, with a sentence in `reason` that says why.
std::unique_ptr<WindowBackend> openWindow(int scale, bool fullscreen, const std::string& screenshotFolder,
                                          std::string& reason);
