#include "platform/sdl/controller_pad.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kit.h"

namespace {

constexpr SDL_GameControllerButton mapped_buttons[] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_DPAD_LEFT,  SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

int deflection(uint8_t position) { return std::abs(position - 128); }

}  // namespace

uint32_t padButtonOfControllerButton(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return pad_cross;
    case SDL_CONTROLLER_BUTTON_B:
        return pad_circle;
    case SDL_CONTROLLER_BUTTON_X:
        return pad_square;
    case SDL_CONTROLLER_BUTTON_Y:
        return pad_triangle;
    case SDL_CONTROLLER_BUTTON_START:
        return pad_start;
    case SDL_CONTROLLER_BUTTON_BACK:
        return pad_select;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return pad_l;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return pad_r;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return pad_up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return pad_down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return pad_left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return pad_right;
    default:
        return 0;
    }
}

// The top eight bits of the offset axis: -32768 is 0, 0 is 128, 32767 is 255.
uint8_t padStickOfAxis(int16_t axis) { return static_cast<uint8_t>((axis + 32768) >> 8); }

void ControllerPad::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // The added event names a device index; every later event names the instance.
        SdlGameControllerHandle controller(SDL_GameControllerOpen(event.cdevice.which));
        if (controller) {
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
            // Opening one already open only adds a reference, which the discarded holder drops.
            controllers.try_emplace(id, std::move(controller));
        }
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        controllers.erase(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        wentDownSinceSample |= padButtonOfControllerButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
        break;
    default:
        break;
    }
}

RawPad ControllerPad::sample() {
    RawPad pad;
    pad.buttons = wentDownSinceSample;
    wentDownSinceSample = 0;
    int furthest = -1;
    for (const auto& [id, controller] : controllers) {
        for (SDL_GameControllerButton button : mapped_buttons) {
            if (SDL_GameControllerGetButton(controller.get(), button)) {
                pad.buttons |= padButtonOfControllerButton(button);
            }
        }
        uint8_t x = padStickOfAxis(SDL_GameControllerGetAxis(controller.get(), SDL_CONTROLLER_AXIS_LEFTX));
        uint8_t y = padStickOfAxis(SDL_GameControllerGetAxis(controller.get(), SDL_CONTROLLER_AXIS_LEFTY));
        int pushed = std::max(deflection(x), deflection(y));
        if (pushed > furthest) {
            furthest = pushed;
            pad.stick_x = x;
            pad.stick_y = y;
        }
    }
    return pad;
}
