/*
 * Events maintain a map of open controllers, keyed by instance id, and record each button press as
 * a tap; sample() then polls those controllers for what is held now. It starts from the taps and
 * adds the polled buttons, so a press released before the sample still shows. One table serves
 * both ways: an event looks up its button in it, and a sample walks all of it. A controller has to
 * arrive through handleEvent before sample() can read it.
 */
#include "platform/sdl/controller_pad.h"

#include <algorithm>
#include <cstdlib>

#include "platform/kit.h"

namespace {

// Where each controller button lands on the pad; buttons not listed have no place there.
struct ButtonPlace {
    SDL_GameControllerButton button;
    uint32_t padButton;
};

constexpr ButtonPlace button_places[] = {
    {SDL_CONTROLLER_BUTTON_A, pad_cross},        {SDL_CONTROLLER_BUTTON_B, pad_circle},
    {SDL_CONTROLLER_BUTTON_X, pad_square},       {SDL_CONTROLLER_BUTTON_Y, pad_triangle},
    {SDL_CONTROLLER_BUTTON_START, pad_start},    {SDL_CONTROLLER_BUTTON_BACK, pad_select},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pad_l}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pad_r},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, pad_up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pad_down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pad_left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pad_right},
};

// Distance from rest on either side: position 0 gives 128 and 255 gives 127.
int deflection(uint8_t position) {
    return std::abs(position - 128);
}

}  // namespace

uint32_t padButtonOfControllerButton(SDL_GameControllerButton button) {
    for (const ButtonPlace& place : button_places) {
        if (place.button == button) {
            return place.padButton;
        }
    }
    return 0;
}

// The top eight bits of the offset axis: -32768 is 0, 0 is 128, 32767 is 255.
uint8_t padStickOfAxis(int16_t axis) {
    // The sum is made in int, so 32767 + 32768 = 65535 does not overflow, and the shift leaves
    // 255.
    return static_cast<uint8_t>((axis + 32768) >> 8);
}

void ControllerPad::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // The added event names a device index; every later event names the instance.
            SdlGameControllerHandle controller(SDL_GameControllerOpen(event.cdevice.which));
            // A controller that cannot be opened stays out of the map, so sample() never polls it.
            if (controller) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
                // Opening one already open only adds a reference, which the discarded holder drops.
                controllers.try_emplace(id, std::move(controller));
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // Erasing an id that was never stored does nothing.
            controllers.erase(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            taps.wentDown(
                padButtonOfControllerButton(static_cast<SDL_GameControllerButton>(event.cbutton.button)));
            break;
        default:
            break;
    }
}

RawPad ControllerPad::sample() {
    RawPad pad;
    pad.taps = taps.take();
    pad.buttons = pad.taps;
    // Below every deflection, so the first controller's stick is taken even at rest; with no
    // controller the stick keeps RawPad's own values.
    int furthest = -1;
    for (const auto& [id, controller] : controllers) {
        for (const ButtonPlace& place : button_places) {
            if (SDL_GameControllerGetButton(controller.get(), place.button)) {
                pad.buttons |= place.padButton;
            }
        }
        uint8_t x = padStickOfAxis(SDL_GameControllerGetAxis(controller.get(), SDL_CONTROLLER_AXIS_LEFTX));
        uint8_t y = padStickOfAxis(SDL_GameControllerGetAxis(controller.get(), SDL_CONTROLLER_AXIS_LEFTY));
        int pushed = std::max(deflection(x), deflection(y));
        // On a tie the lower instance id wins, since the map is walked in order of id.
        if (pushed > furthest) {
            furthest = pushed;
            pad.stick_x = x;
            pad.stick_y = y;
        }
    }
    return pad;
}
