/*
 * Checks which key events windowCommandOf takes as commands to the window and which it leaves to
 * the pad by answering none.
 */
#include "platform/sdl/window_keys.h"

#include <gtest/gtest.h>

#include "sdl_key_events.h"

namespace {

struct Case {
    const char* name;
    SDL_Event event;
    WindowCommand command;
};

TEST(WindowKeys, F11AndAltReturnSwitchFullScreenF12SavesAScreenshotAndF5Reloads) {
    // The same event as a press with only its type changed, so the type alone must turn the
    // command into none.
    SDL_Event released = keyDown(SDLK_F11);
    released.type = SDL_KEYUP;
    const Case cases[] = {
        {"F11", keyDown(SDLK_F11), WindowCommand::toggleFullScreen},
        {"left Alt+Return", keyDown(SDLK_RETURN, KMOD_LALT), WindowCommand::toggleFullScreen},
        {"right Alt+Return", keyDown(SDLK_RETURN, KMOD_RALT), WindowCommand::toggleFullScreen},
        {"Alt+keypad Enter", keyDown(SDLK_KP_ENTER, KMOD_LALT), WindowCommand::toggleFullScreen},
        {"a held F11 repeating", keyDown(SDLK_F11, KMOD_NONE, 1), WindowCommand::toggleFullScreen},
        {"F12", keyDown(SDLK_F12), WindowCommand::saveScreenshot},
        {"F5", keyDown(SDLK_F5), WindowCommand::reload},
        {"Return alone is the pad's", keyDown(SDLK_RETURN), WindowCommand::none},
        {"Ctrl+Return is the pad's", keyDown(SDLK_RETURN, KMOD_LCTRL), WindowCommand::none},
        {"Alt alone", keyDown(SDLK_LALT, KMOD_LALT), WindowCommand::none},
        {"F11 going up", released, WindowCommand::none},
    };
    // Return needs Alt, on either side, to be a command; Ctrl does not do. A repeating F11 still
    // gives the command, so the function does not filter repeats: whoever acts on it sees one for
    // every repeat of a held key.
    for (const Case& entry : cases) {
        EXPECT_EQ(windowCommandOf(entry.event), entry.command) << entry.name;
    }
}

}  // namespace
