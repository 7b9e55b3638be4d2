#pragma once
// A novel's picture coordinates and how they map onto the screen, in one place for the play
// screen that loads the pictures and for whatever plans their loading ahead: the two must come
// out the same to the bit.

#include <cstdint>

#include "platform/kit.h"
#include "script/picture_name.h"

// The factors that map foreground sizes and positions onto the screen: the screen's size over
// that of the last background loaded. Before any background, those of a 256 x 192 one.
struct PictureFactors {
    float x = 1.875f;
    float y = 17.0f / 12.0f;

    bool operator==(const PictureFactors&) const = default;
};

// The size a picture of the layer is shown at (the kit's ScaledSize), from its own: a background fills the
// screen; a foreground's sides are its own times the factors in 32-bit float, each rounded up.
ScaledSize shownSize(PictureLayer layer, ScaledSize own, PictureFactors factors);
// The factors for the foregrounds after a picture of the layer is shown: a background gives the
// screen's sides over its own, as 32-bit float divisions; a foreground leaves them as they were.
PictureFactors factorsAfter(PictureLayer layer, ScaledSize own, PictureFactors factors);
// A script position on the screen: the position times the factor, truncated toward zero; a
// product beyond the 32-bit range gives the nearest limit.
int32_t scaledPosition(int32_t position, float factor);
