#pragma once
// Counts the presses of each pad button between two samples of the pad, so that none is lost:
// each sample takes one press of every button that has some, and the rest wait for the next.

#include <array>
#include <cstdint>

class TapCounter {
public:
    // Counts one press of each of the buttons.
    void wentDown(uint32_t buttons);
    // The buttons with a press waiting, taking one press of each.
    uint32_t take();

private:
    // One count per pad bit, HOME's included.
    std::array<uint16_t, 17> counts{};
};
