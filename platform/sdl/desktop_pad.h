#pragma once
// The desktop's keyboard and mouse as the handheld's pad: Cross is Return, Space, Z or a left
// click; Start is Escape or a right click; the arrows and the mouse wheel move; X, A, S, Q, W
// and V are Circle, Square, Triangle, L, R and Select, F1 is Select too and a middle click
// Square. Closing the window or Ctrl+Q is HOME.

#include <cstdint>
#include <unordered_set>

#include <SDL.h>

#include "platform/backend.h"
#include "platform/sdl/tap_counter.h"

class DesktopPad {
public:
    // Takes in one event from SDL's queue.
    void handleEvent(const SDL_Event& event);
    // The pad as it stands. A button that went down since the last sample is held and tapped
    // too, so that a tap between two samples is not lost; two taps of it give a tap at each of
    // the next two samples.
    RawPad sample();
    // Where the pointer last moved or clicked in the window, and whether it did since the last
    // call; then forgets that it did.
    bool takePointer(int& x, int& y);
    // Whether the reader closed the window or pressed Ctrl+Q.
    bool exitRequested() const { return exitWanted; }

private:
    std::unordered_set<SDL_Keycode> keysDown;
    bool leftButtonDown = false;
    bool rightButtonDown = false;
    TapCounter taps;
    bool exitWanted = false;
    bool pointerMoved = false;
    int pointerX = 0;
    int pointerY = 0;
};
