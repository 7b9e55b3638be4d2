/*
 * Fits the frame to the window and maps window pixels back to frame pixels.
 */
#include "platform/sdl/frame_placement.h"

#include <algorithm>

#include "platform/kit.h"

FramePlacement placeFrame(int outputWidth, int outputHeight) {
    int scale = std::max(1, std::min(outputWidth / screen_width, outputHeight / screen_height));
    FramePlacement placement;
    placement.width = screen_width * scale;
    placement.height = screen_height * scale;
    placement.x = (outputWidth - placement.width) / 2;
    placement.y = (outputHeight - placement.height) / 2;
    return placement;
}

int framePixelAt(int windowPixel, int origin, int scale) {
    const int offset = windowPixel - origin;
    // Rounds down, not toward zero: at scale 2 an offset of -1 gives -1, where plain division
    // would give 0, a pixel inside the frame.
    return offset >= 0 ? offset / scale : -1 - (-offset - 1) / scale;
}
