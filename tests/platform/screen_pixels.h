#pragma once
// The screen being drawn, read back pixel by pixel, for tests that compare whole frames.

#include <cstdint>
#include <vector>

#include "platform/kit.h"

// Every pixel of the back buffer as 5:6:5, row by row.
inline std::vector<uint16_t> screen_pixels() {
    std::vector<uint16_t> pixels;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            pixels.push_back(screen_pixel(x, y));
        }
    }
    return pixels;
}
