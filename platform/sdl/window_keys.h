#pragma once
// The keys that work the window rather than the pad: F11 or Alt+Return switch full screen,
// F12 saves a screenshot, F5 asks for the open novel to be read again.

#include <SDL.h>

enum class WindowCommand { none, toggleFullScreen, saveScreenshot, reload };

// The command a key-down event asks for, repeats of a held key included, so that the key
// never reaches the pad (Alt+Return is not Cross); none for every other event.
WindowCommand windowCommandOf(const SDL_Event& event);
