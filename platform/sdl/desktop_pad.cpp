/*
 * Keyboard, mouse and window events become state that sample() turns into a pad. Held keys and the
 * left and right mouse buttons are remembered until release or loss of focus, while presses and
 * wheel notches go to the tap counter; a sample joins the two. The pointer and the exit request
 * travel apart from the buttons: takePointer() clears its flag when read, but an exit request
 * stays set.
 */
#include "platform/sdl/desktop_pad.h"

#include <utility>

#include "platform/kit.h"

namespace {

// Several keys may share a button. The 0 for other keys also tells handleEvent not to track them.
uint32_t buttonOfKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
        case SDLK_z:
            return pad_cross;
        case SDLK_ESCAPE:
            return pad_start;
        case SDLK_UP:
            return pad_up;
        case SDLK_DOWN:
            return pad_down;
        case SDLK_LEFT:
            return pad_left;
        case SDLK_RIGHT:
            return pad_right;
        case SDLK_x:
            return pad_circle;
        case SDLK_a:
            return pad_square;
        case SDLK_s:
            return pad_triangle;
        case SDLK_q:
            return pad_l;
        case SDLK_w:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return pad_r;
        case SDLK_v:
        case SDLK_F1:
            return pad_select;
        default:
            return 0;
    }
}

uint32_t buttonOfMouseButton(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return pad_cross;
        case SDL_BUTTON_RIGHT:
            return pad_start;
        case SDL_BUTTON_MIDDLE:
            return pad_square;
        default:
            return 0;
    }
}

}  // namespace

void DesktopPad::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            exitWanted = true;
            break;
        case SDL_KEYDOWN:
            // Tested before the key table, where Q alone is L, so that Ctrl+Q does not press L as
            // well.
            if (event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL)) {
                exitWanted = true;
            } else if (uint32_t button = buttonOfKey(event.key.keysym.sym)) {
                // The set holds keys, not pad buttons, so with Return and Z both down, releasing
                // one leaves Cross held. Repeats are inserted too, which restores a key still held
                // after a loss of focus cleared the set.
                keysDown.insert(event.key.keysym.sym);
                // The system's key repeat is no tap: the kit repeats by its own rules.
                if (event.key.repeat == 0) {
                    taps.wentDown(button);
                }
            }
            break;
        case SDL_KEYUP:
            keysDown.erase(event.key.keysym.sym);
            break;
        case SDL_MOUSEMOTION:
            pointerMoved = true;
            pointerX = event.motion.x;
            pointerY = event.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A click picks what lies under it, wherever the pointer was last seen to move.
            pointerMoved = true;
            pointerX = event.button.x;
            pointerY = event.button.y;
            // The middle button has no held flag, so Square comes from its tap alone, however long
            // it stays down.
            taps.wentDown(buttonOfMouseButton(event.button.button));
            // Keeps the flag when another button goes down during a drag.
            leftButtonDown = leftButtonDown || event.button.button == SDL_BUTTON_LEFT;
            rightButtonDown = rightButtonDown || event.button.button == SDL_BUTTON_RIGHT;
            break;
        case SDL_MOUSEBUTTONUP:
            leftButtonDown = leftButtonDown && event.button.button != SDL_BUTTON_LEFT;
            rightButtonDown = rightButtonDown && event.button.button != SDL_BUTTON_RIGHT;
            break;
        case SDL_MOUSEWHEEL:
            // A wheel notch is a tap: held for the next sample only.
            if (event.wheel.y != 0) {
                // Positive y means away from the user unless the direction is flipped: y = 1 when
                // flipped compares true with true, so it gives pad_down.
                bool away = (event.wheel.y > 0) != (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED);
                taps.wentDown(away ? pad_up : pad_down);
            }
            break;
        case SDL_WINDOWEVENT:
            // Keys released while another window has the focus send no event here.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                keysDown.clear();
                leftButtonDown = false;
                rightButtonDown = false;
            }
            break;
        default:
            break;
    }
}

RawPad DesktopPad::sample() {
    RawPad pad;
    // Taking the taps uses them up, so one sample should serve everything that needs them in a
    // frame.
    pad.taps = taps.take();
    pad.buttons = pad.taps;
    for (SDL_Keycode key : keysDown) {
        pad.buttons |= buttonOfKey(key);
    }
    if (leftButtonDown) {
        pad.buttons |= pad_cross;
    }
    if (rightButtonDown) {
        pad.buttons |= pad_start;
    }
    return pad;
}

bool DesktopPad::takePointer(int& x, int& y) {
    // Window coordinates, written even when the answer is false; before any mouse event they are
    // 0, 0.
    x = pointerX;
    y = pointerY;
    return std::exchange(pointerMoved, false);
}
