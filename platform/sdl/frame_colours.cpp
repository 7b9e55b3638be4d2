#include "platform/sdl/frame_colours.h"

#include "platform/raster/pixel_format.h"

uint32_t widenPixel(uint16_t pixel) {
    return widen_5650(pixel);
}

void widenRow(const uint16_t* pixels, int width, uint32_t* xrgb) {
    for (int x = 0; x < width; ++x) {
        xrgb[x] = widenPixel(pixels[x]);
    }
}
