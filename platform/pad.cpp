// read_keys: the pad word of each read, with the stick as directions and auto-repeat.
//
// A tap the back end reports is a press at the read that gets it, even of a button the read
// before saw held.
//
// Auto-repeat counts the reads whose button word equals the previous one. With
// autorepeat_init 40 and autorepeat_interval 10, the 40th unchanged read after a change
// repeats the held autorepeat_mask buttons, and so does every 10th read after it (the 50th,
// the 60th, ...). A read with a different word restarts the count at 0.

#include "platform/backend.h"
#include "platform/current_backend.h"
#include "platform/kit.h"
#include "platform/pointer.h"

namespace {

constexpr int stick_centre = 128;

RawPad sample_pad() {
    Backend* backend = current_backend();
    return backend ? backend->samplePad() : RawPad{};
}

// The directions the stick adds: a deflection from the centre of analog_to_dpad or more.
uint32_t stick_directions(const RawPad& pad, int threshold) {
    if (threshold <= 0) {
        return 0;
    }
    const int deflectionX = pad.stick_x - stick_centre;
    const int deflectionY = pad.stick_y - stick_centre;
    uint32_t directions = 0;
    if (deflectionX <= -threshold)
        directions |= pad_left;
    if (deflectionX >= threshold)
        directions |= pad_right;
    if (deflectionY <= -threshold)
        directions |= pad_up;
    if (deflectionY >= threshold)
        directions |= pad_down;
    return directions;
}

// Counts one unchanged read and answers whether it is due a repeat. After each interval the
// count goes back to autorepeat_init, so holding a button for ever never overflows it.
bool autorepeat_due(KeyState& state) {
    if (state.autorepeat_init <= 0) {
        return false;
    }
    if (state.autorepeat_interval <= 0) {
        // Only the first repeat; the count stops just past it.
        if (state.autorepeat_counter <= state.autorepeat_init) {
            ++state.autorepeat_counter;
        }
        return state.autorepeat_counter == state.autorepeat_init;
    }
    ++state.autorepeat_counter;
    if (state.autorepeat_counter == state.autorepeat_init + state.autorepeat_interval) {
        state.autorepeat_counter = state.autorepeat_init;
    }
    return state.autorepeat_counter == state.autorepeat_init;
}

}  // namespace

void read_keys() {
    const RawPad pad = sample_pad();
    pointer.moved = pad.pointer_moved;
    if (pad.pointer_moved) {
        pointer.x = pad.pointer_x;
        pointer.y = pad.pointer_y;
    }
    keys.analog_x = pad.stick_x;
    keys.analog_y = pad.stick_y;
    if (pad.buttons & pad_home) {
        keys.held = keys.pressed = keys.released = keys.last_held = 0;
        keys.autorepeat_counter = 0;
        return;
    }

    const uint32_t buttons = pad.buttons | pad.taps | stick_directions(pad, keys.analog_to_dpad);
    // A button let go and pressed again between two reads changed the word as surely as one
    // pressed anew.
    const bool unchanged = buttons == keys.last_held && (pad.taps & keys.last_held) == 0;
    uint32_t repeats = 0;
    if (unchanged) {
        if (autorepeat_due(keys)) {
            repeats = buttons & keys.autorepeat_mask;
        }
    } else {
        keys.autorepeat_counter = 0;
    }
    keys.pressed = (buttons & ~keys.last_held) | pad.taps | repeats;
    keys.released = keys.last_held & ~buttons;
    keys.held = keys.last_held = buttons;
}
