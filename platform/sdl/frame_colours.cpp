/*
 * Hands one pixel to widen_5650 and returns the result unchanged.
 */
#include "platform/sdl/frame_colours.h"

#include "platform/raster/pixel_format.h"

uint32_t widenPixel(uint16_t pixel) {
    return widen_5650(pixel);
}
