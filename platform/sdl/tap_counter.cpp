/*
 * Presses pile up per bit in wentDown and drain in take, so three quick presses of one button show
 * in three successive samples.
 */
#include "platform/sdl/tap_counter.h"

#include <limits>

void TapCounter::wentDown(uint32_t buttons) {
    for (std::size_t bit = 0; bit < counts.size(); ++bit) {
        // A full count stays at 65535, since wrapping to 0 would lose the waiting presses.
        if ((buttons >> bit & 1u) != 0 && counts[bit] < std::numeric_limits<uint16_t>::max()) {
            ++counts[bit];
        }
    }
}

uint32_t TapCounter::take() {
    uint32_t buttons = 0;
    for (std::size_t bit = 0; bit < counts.size(); ++bit) {
        if (counts[bit] > 0) {
            --counts[bit];
            buttons |= 1u << bit;
        }
    }
    return buttons;
}
