/*
 * Checks how keyboard, mouse and window events become pad buttons. The tests build SDL events by
 * hand, feed them to DesktopPad::handleEvent and read sample(), so no window is needed. One test
 * puts the pad behind the kit's Backend to see the same taps through read_keys(). Holds last until
 * their release, while taps wait in the pad until a sample takes them, so extra sample() calls
 * change what later ones return.
 */
#include "platform/sdl/desktop_pad.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kit.h"
#include "sdl_key_events.h"

namespace {

SDL_Event mouseEvent(uint32_t type, uint8_t button) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    return event;
}

// A positive y scrolls up. The direction is set to normal so that the sign can be taken as it
// stands.
SDL_Event wheel(int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return event;
}

struct KeyCase {
    const char* name;
    SDL_Keycode key;
    // 0 for a key that must press nothing.
    uint32_t button;
};

TEST(DesktopPad, EachKeyHoldsItsButtonUntilReleased) {
    const KeyCase cases[] = {
        {"Return is Cross", SDLK_RETURN, pad_cross},
        {"Space is Cross", SDLK_SPACE, pad_cross},
        {"Z is Cross", SDLK_z, pad_cross},
        {"Escape is Start", SDLK_ESCAPE, pad_start},
        {"Up arrow", SDLK_UP, pad_up},
        {"Down arrow", SDLK_DOWN, pad_down},
        {"Left arrow", SDLK_LEFT, pad_left},
        {"Right arrow", SDLK_RIGHT, pad_right},
        {"X is Circle", SDLK_x, pad_circle},
        {"A is Square", SDLK_a, pad_square},
        {"S is Triangle", SDLK_s, pad_triangle},
        {"Q is L", SDLK_q, pad_l},
        {"W is R", SDLK_w, pad_r},
        {"left Ctrl is R, to skip", SDLK_LCTRL, pad_r},
        {"right Ctrl is R, to skip", SDLK_RCTRL, pad_r},
        {"V is Select", SDLK_v, pad_select},
        {"other keys are nothing", SDLK_k, 0},
    };
    for (const KeyCase& key : cases) {
        // A new pad for each row, so a key left held by one mapping cannot show up in the next.
        DesktopPad pad;
        pad.handleEvent(keyDown(key.key));
        EXPECT_EQ(pad.sample().buttons, key.button) << key.name;
        EXPECT_EQ(pad.sample().buttons, key.button) << key.name << ", still held";
        pad.handleEvent(keyUp(key.key));
        EXPECT_EQ(pad.sample().buttons, 0u) << key.name << ", released";
    }
}

TEST(DesktopPad, ATapBetweenTwoSamplesIsHeldAtTheNextSampleOnly) {
    DesktopPad pad;
    pad.handleEvent(keyDown(SDLK_RETURN));
    pad.handleEvent(keyUp(SDLK_RETURN));
    EXPECT_EQ(pad.sample().buttons, pad_cross);
    EXPECT_EQ(pad.sample().buttons, 0u);
}

// Taps of different buttons share a sample, while taps of the same button wait their turn. Return
// twice and one wheel notch give Cross and Up first, then Cross, then nothing.
TEST(DesktopPad, EachTapIsTappedAtASampleOfItsOwn) {
    DesktopPad pad;
    pad.handleEvent(keyDown(SDLK_RETURN));
    pad.handleEvent(keyUp(SDLK_RETURN));
    pad.handleEvent(keyDown(SDLK_RETURN));
    pad.handleEvent(keyUp(SDLK_RETURN));
    pad.handleEvent(wheel(1));
    const RawPad first = pad.sample();
    EXPECT_EQ(first.taps, pad_cross | pad_up);
    EXPECT_EQ(first.buttons, pad_cross | pad_up);
    const RawPad second = pad.sample();
    EXPECT_EQ(second.taps, pad_cross);
    EXPECT_EQ(second.buttons, pad_cross);
    EXPECT_EQ(pad.sample().buttons, 0u);
}

TEST(DesktopPad, TheSystemsKeyRepeatIsNoTap) {
    DesktopPad pad;
    pad.handleEvent(keyDown(SDLK_RETURN));
    // Takes up the real tap, so that any tap in the next sample could only have come from the
    // repeat.
    EXPECT_EQ(pad.sample().taps, pad_cross);
    SDL_Event repeat = keyDown(SDLK_RETURN);
    repeat.key.repeat = 1;
    pad.handleEvent(repeat);
    const RawPad held = pad.sample();
    EXPECT_EQ(held.taps, 0u);
    EXPECT_EQ(held.buttons, pad_cross);
}

// The kit reading this pad: what a screen sees of quick taps in a frame that takes long.
class DesktopPadBackend : public Backend {
public:
    RawPad samplePad() override { return pad.sample(); }
    uint64_t verticalBlankCount() override { return 0; }
    // Returns at once, and the blank count above stands still, so the test never waits on real
    // time.
    void waitForVerticalBlank() override {}
    void showFrame(const uint16_t*) override {}

    DesktopPad pad;
};

TEST(DesktopPad, TwoTapsInOneLongFrameAreTwoPresses) {
    DesktopPadBackend backend;
    // The kit is given a pointer to a local object, so it has to be cleared before the test
    // returns.
    set_backend(&backend);
    init_kit(0);
    backend.pad.handleEvent(keyDown(SDLK_RETURN));
    read_keys();
    ASSERT_EQ(keys.pressed, pad_cross);
    // Cross still held at that read, then let go and tapped twice before the next.
    backend.pad.handleEvent(keyUp(SDLK_RETURN));
    backend.pad.handleEvent(keyDown(SDLK_RETURN));
    backend.pad.handleEvent(keyUp(SDLK_RETURN));
    backend.pad.handleEvent(keyDown(SDLK_RETURN));
    backend.pad.handleEvent(keyUp(SDLK_RETURN));
    std::vector<uint32_t> pressed;
    // Cross was down at the read before these, yet it must count as newly pressed at the first two
    // of them, once for each tap. The third read finds no tap left and reports the release.
    for (int read = 0; read < 3; ++read) {
        read_keys();
        pressed.push_back(keys.pressed);
    }
    set_backend(nullptr);
    EXPECT_EQ(pressed, (std::vector<uint32_t>{pad_cross, pad_cross, 0}));
    EXPECT_EQ(keys.released, pad_cross);
}

TEST(DesktopPad, TwoKeysOfOneButtonHoldItUntilBothAreUp) {
    DesktopPad pad;
    pad.handleEvent(keyDown(SDLK_SPACE));
    pad.handleEvent(keyDown(SDLK_z));
    pad.handleEvent(keyUp(SDLK_SPACE));
    // Space is already up here and only Z is down. This sample takes up what the presses left
    // waiting, so the next one shows whether Z alone still holds Cross.
    pad.sample();
    EXPECT_EQ(pad.sample().buttons, pad_cross);
    pad.handleEvent(keyUp(SDLK_z));
    EXPECT_EQ(pad.sample().buttons, 0u);
}

TEST(DesktopPad, ClicksAreCrossAndStartAndTheWheelMoves) {
    DesktopPad pad;
    pad.handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    EXPECT_EQ(pad.sample().buttons, pad_cross);
    EXPECT_EQ(pad.sample().buttons, pad_cross);
    pad.handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    pad.handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    pad.handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    // Cross is absent although the left button was released since the last sample: its tap was
    // used up by the first sample, and a release adds none.
    EXPECT_EQ(pad.sample().buttons, pad_start);
    EXPECT_EQ(pad.sample().buttons, 0u);
    pad.handleEvent(wheel(1));
    EXPECT_EQ(pad.sample().buttons, pad_up);
    // A wheel event is one tap however far it turned: -2 gives Down at one sample and nothing at
    // the next.
    pad.handleEvent(wheel(-2));
    EXPECT_EQ(pad.sample().buttons, pad_down);
    EXPECT_EQ(pad.sample().buttons, 0u);
}

TEST(DesktopPad, CtrlQAndClosingTheWindowAreHome) {
    DesktopPad keyboard;
    // Q alone would be L. With Ctrl it asks for the exit instead and must not press L as well,
    // hence the empty sample below.
    keyboard.handleEvent(keyDown(SDLK_q, KMOD_LCTRL));
    EXPECT_TRUE(keyboard.exitRequested());
    EXPECT_EQ(keyboard.sample().buttons, 0u);

    DesktopPad window;
    EXPECT_FALSE(window.exitRequested());
    SDL_Event close{};
    close.type = SDL_QUIT;
    window.handleEvent(close);
    EXPECT_TRUE(window.exitRequested());
}

TEST(DesktopPad, LosingTheFocusReleasesEverything) {
    DesktopPad pad;
    pad.handleEvent(keyDown(SDLK_UP));
    pad.handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    // Takes up the taps, so that only the two holds are left for the focus loss to clear. Their
    // releases would go to another window, and without the clearing they would stay held.
    pad.sample();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pad.handleEvent(focus);
    EXPECT_EQ(pad.sample().buttons, 0u);
}

}  // namespace
