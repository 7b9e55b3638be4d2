/*
 * Turns picture sides into screen sides: 272 over 544 gives 0.5, and 101 then becomes 51.
 */
#include "player/picture_scale.h"

#include <cmath>

float backgroundFactor(uint16_t screenSide, uint16_t pictureSide) {
    return static_cast<float>(screenSide) / static_cast<float>(pictureSide);
}

int scaledSide(uint16_t side, float factor) {
    return static_cast<int>(std::ceil(static_cast<float>(side) * factor));
}
