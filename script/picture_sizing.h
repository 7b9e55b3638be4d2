#pragma once
// A novel's picture coordinates and how they map onto the screen, in one place for the play
// screen that loads the pictures and for whatever plans their loading ahead: the two must come
// out the same to the bit.

#include <cstdint>

// The factors that map foreground sizes and positions onto the screen: the screen's size over
// that of the last background loaded. Before any background, those of a 256 x 192 one.
struct PictureFactors {
    float x = 1.875f;
    float y = 17.0f / 12.0f;

    bool operator==(const PictureFactors&) const = default;
};

// The factors a background of this size leaves for the foregrounds after it: the screen's side
// over the picture's, as 32-bit float divisions.
PictureFactors factorsAfterBackground(uint16_t width, uint16_t height);
// A foreground's side on the screen: its side times the factor in 32-bit float, rounded up.
int scaledSide(uint16_t side, float factor);
// A script position on the screen: the position times the factor, truncated toward zero; a
// product beyond the 32-bit range gives the nearest limit.
int32_t scaledPosition(int32_t position, float factor);
