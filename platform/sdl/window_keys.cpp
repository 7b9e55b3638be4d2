/*
 * Sorts key-down events by key symbol, not by physical position, so the keyboard layout decides
 * which key counts.
 */
#include "platform/sdl/window_keys.h"

WindowCommand windowCommandOf(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) {
        return WindowCommand::none;
    }
    const SDL_Keysym& key = event.key.keysym;
    bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    // KMOD_ALT matches either Alt key; Return without Alt falls through to none.
    if (key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT))) {
        return WindowCommand::toggleFullScreen;
    }
    if (key.sym == SDLK_F12) {
        return WindowCommand::saveScreenshot;
    }
    if (key.sym == SDLK_F5) {
        return WindowCommand::reload;
    }
    return WindowCommand::none;
}
