#include "platform/sdl/frame_colours.h"

uint32_t widenPixel(uint16_t pixel) {
    uint32_t red = pixel >> 11;
    uint32_t green = pixel >> 5 & 0x3F;
    uint32_t blue = pixel & 0x1F;
    return (red << 3 | red >> 2) << 16 | (green << 2 | green >> 4) << 8 | (blue << 3 | blue >> 2);
}

void widenRow(const uint16_t* pixels, int width, uint32_t* xrgb) {
    for (int x = 0; x < width; ++x) {
        xrgb[x] = widenPixel(pixels[x]);
    }
}
