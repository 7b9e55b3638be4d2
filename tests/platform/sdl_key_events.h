#pragma once
// SDL's key events as the window receives them, for the tests of the desktop back end.

#include <cstdint>

#include <SDL.h>

inline SDL_Event keyEvent(uint32_t type, SDL_Keycode key, uint16_t modifiers = KMOD_NONE,
                          uint8_t repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

inline SDL_Event keyDown(SDL_Keycode key, uint16_t modifiers = KMOD_NONE, uint8_t repeat = 0) {
    return keyEvent(SDL_KEYDOWN, key, modifiers, repeat);
}

inline SDL_Event keyUp(SDL_Keycode key) {
    return keyEvent(SDL_KEYUP, key);
}
