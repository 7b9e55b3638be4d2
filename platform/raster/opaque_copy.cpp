/*
 * Converts a picture to 5:6:5 once and records where it is opaque, so that each draw is a plain
 * copy clipped to that region. Drawing moves the region to the image's place and back again, so
 * one copy must not be drawn from two threads at once.
 */
#include "platform/raster/opaque_copy.h"

#include "platform/raster/image_pixels.h"

namespace {

// The opaque runs of every row, as one box each.
std::vector<pixman_box32_t> opaque_boxes(const ImagePixels& store, int width, int height) {
    std::vector<pixman_box32_t> boxes;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = store.row32(y);
        int x = 0;
        while (x < width) {
            while (x < width && row[x] >> 24 == 0) {
                ++x;
            }
            const int start = x;
            // Alphas 0, 255, 255, 0, 255 in row 3 give the boxes [1, 3) and [4, 5), each one row
            // high.
            while (x < width && row[x] >> 24 != 0) {
                ++x;
            }
            if (x > start) {
                boxes.push_back({start, y, x, y + 1});
            }
        }
    }
    return boxes;
}

}  // namespace

// Rows are padded to whole 32-bit words: 5 pixels take 10 bytes, so 3 words and a stride of 12.
OpaqueCopy::OpaqueCopy(const ImagePixels& store, int width, int height)
    : words(static_cast<std::size_t>((width * 2 + 3) / 4) * height) {
    const int stride = (width * 2 + 3) / 4 * 4;
    picture.reset(pixman_image_create_bits(PIXMAN_r5g6b5, width, height, words.data(), stride));
    // The store holds each opaque pixel at full alpha, so converting it is what blending it
    // onto a 5:6:5 screen gives.
    pixman_image_composite32(PIXMAN_OP_SRC, store.picture.get(), nullptr, picture.get(), 0, 0, 0, 0, 0, 0,
                             width, height);
    const std::vector<pixman_box32_t> boxes = opaque_boxes(store, width, height);
    pixman_region32_init_rects(&region, boxes.data(), static_cast<int>(boxes.size()));
}

OpaqueCopy::~OpaqueCopy() {
    pixman_region32_fini(&region);
}

void OpaqueCopy::draw(pixman_image_t* target, int left, int top, int source_x, int source_y, int x, int y,
                      int width, int height) {
    // The clip is read in target coordinates, while the region is kept in the image's own.
    pixman_region32_translate(&region, left, top);
    pixman_image_set_clip_region32(target, &region);
    pixman_image_composite32(PIXMAN_OP_SRC, picture.get(), nullptr, target, source_x, source_y, 0, 0, x, y,
                             width, height);
    // The target is the caller's: a clip left on it would cut off whatever is drawn there next.
    pixman_image_set_clip_region32(target, nullptr);
    pixman_region32_translate(&region, -left, -top);
}
