#pragma once
// A window on an X display without a window manager: nobody answers its request for full
// screen, so the window places itself.

#include <SDL.h>

// Whether the window's display runs a window manager that answers for its full screen: one of
// the freedesktop.org conventions on X, and every display that is not X.
bool hasWindowManager(SDL_Window* window);

// Moves and sizes the window's X window to area, in the display's pixels.
void placeUnmanagedWindow(SDL_Window* window, const SDL_Rect& area);
