/*
 * Scales a pixel measure, rounding halves away from zero: 17 at 1.5 gives 26, and 3 at 0.1 gives
 * 1.
 */
#include "platform/font/glyph_source.h"

#include <algorithm>
#include <cmath>

int scaled_pixels(int pixels, float size) {
    return std::max(1, static_cast<int>(std::lround(pixels * size)));
}
