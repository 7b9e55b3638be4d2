#pragma once
// The desktop's keyboard and mouse as the handheld's pad: Cross is Return, Space, Z or a left
// click; Start is Escape or a right click; the arrows and the mouse wheel move; X, A, S, Q, W
// and V are Circle, Square, Triangle, L, R and Select. Closing the window or Ctrl+Q is HOME.

#include <cstdint>
#include <unordered_set>

#include <SDL.h>

#include "platform/backend.h"

class DesktopPad {
public:
    // Takes in one event from SDL's queue.
    void handleEvent(const SDL_Event& event);
    // The pad as it stands, with every button that went down since the last sample held too,
    // so that a tap between two samples is not lost.
    RawPad sample();
    // Whether the reader closed the window or pressed Ctrl+Q.
    bool exitRequested() const { return exitWanted; }

private:
    void buttonWentDown(uint32_t button);

    std::unordered_set<SDL_Keycode> keysDown;
    bool leftButtonDown = false;
    bool rightButtonDown = false;
    uint32_t wentDownSinceSample = 0;
    bool exitWanted = false;
};
