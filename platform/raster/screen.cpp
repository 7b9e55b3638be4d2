/*
 * Holds two frame buffers with a pixman picture over each, and an index telling which one is drawn
 * into. The accessors look the index up at each call, so a pointer fetched before a swap refers to
 * the displayed buffer afterwards and must be fetched again.
 */
#include "platform/raster/screen.h"

#include <array>

#include "platform/kit.h"
#include "platform/raster/pixman_handle.h"

namespace {

constexpr int screen_stride = screen_width * 2;

using FrameBuffer = std::array<uint16_t, screen_width * screen_height>;

// The two buffers and their pictures; which one is drawn into flips at every swap.
struct ScreenBuffers {
    // The pictures point into the buffers beside them, so this object must stay where it was
    // built.
    ScreenBuffers() {
        for (int i = 0; i < 2; ++i) {
            pictures[i].reset(pixman_image_create_bits(PIXMAN_r5g6b5, screen_width, screen_height,
                                                       reinterpret_cast<uint32_t*>(buffers[i].data()),
                                                       screen_stride));
        }
    }

    alignas(16) std::array<FrameBuffer, 2> buffers{};
    std::array<PixmanImageHandle, 2> pictures;
    int back = 0;
};

// Built at the first call, so it is ready even for code that runs during static initialisation.
ScreenBuffers& screen() {
    static ScreenBuffers buffers;
    return buffers;
}

}  // namespace

pixman_image_t* screen_target() {
    return screen().pictures[screen().back].get();
}

uint16_t* screen_back_pixels() {
    return screen().buffers[screen().back].data();
}

const uint16_t* screen_front_pixels() {
    return screen().buffers[1 - screen().back].data();
}

void swap_screen_buffers() {
    // No pixels are copied: the new back buffer still holds the frame shown until now.
    screen().back = 1 - screen().back;
}

uint16_t screen_pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= screen_width || y >= screen_height) {
        return 0;
    }
    return screen_back_pixels()[y * screen_width + x];
}

const uint16_t* displayed_frame() {
    return screen_front_pixels();
}
