#pragma once

#include <cstdint>

// The sizes of the play screen's pictures, in one place for loading them and for decoding them
// ahead: the two must come out the same to the bit.

// The factor a background leaves for the foregrounds after it: the screen's side over the
// picture's, as a 32-bit float division.
float backgroundFactor(uint16_t screenSide, uint16_t pictureSide);
// A foreground's side on the screen: its side times the factor in 32-bit float, rounded up.
int scaledSide(uint16_t side, float factor);
