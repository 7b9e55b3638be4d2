#pragma once
// The desktop's mouse pointer over the frame, beyond the handheld's pad: screens that list
// entries let it pick one. read_keys sets it with each read of the pad.

#include <cstdint>

struct PointerState {
    // The pointer moved, or a button was clicked, since the previous read.
    bool moved = false;
    // Where, in screen pixels; outside 0..479 and 0..271 when it is beside the frame.
    int32_t x = 0;
    int32_t y = 0;
};

extern PointerState pointer;
