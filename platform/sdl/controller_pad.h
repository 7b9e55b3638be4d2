#pragma once
// Game controllers as the handheld's pad, mapped by position: the bottom face button is Cross,
// right Circle, left Square, top Triangle; Start; Back is Select; the shoulders are L and R;
// the D-pad; the left stick is the analog stick. Controllers may come and go during play.

#include <cstdint>
#include <map>

#include <SDL.h>

#include "platform/backend.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/tap_counter.h"

// The pad bit of a controller button; 0 for the buttons the pad has no place for.
uint32_t padButtonOfControllerButton(SDL_GameControllerButton button);
// A stick axis of SDL's -32768 to 32767 as the pad's 0 to 255, 128 at rest.
uint8_t padStickOfAxis(int16_t axis);

class ControllerPad {
public:
    // Opens controllers as they are plugged in (those plugged in before start arrive this way
    // too), closes them as they go, and notes every button that goes down.
    void handleEvent(const SDL_Event& event);
    // The buttons held on any controller, with every button that went down since the last
    // sample held and tapped too (as DesktopPad::sample); the stick of the controller whose
    // stick is pushed furthest.
    RawPad sample();
    int connectedCount() const { return static_cast<int>(controllers.size()); }

private:
    std::map<SDL_JoystickID, SdlGameControllerHandle> controllers;
    TapCounter taps;
};
