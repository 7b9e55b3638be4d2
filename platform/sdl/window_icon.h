#pragma once
// The program's icon for its window, the one the desktop entry shows, built into the program.

#include "platform/sdl/sdl_handles.h"

// The icon as SDL reads it from the built-in bytes; null if SDL cannot read them.
SdlSurfaceHandle loadWindowIcon();
// Gives the window its icon; a window whose icon cannot be read keeps the desktop's default.
void showWindowIcon(SDL_Window* window);
