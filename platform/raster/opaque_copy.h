#pragma once
// A 5:5:5:1 picture's pixels are either opaque or transparent, so blending one is copying its
// opaque pixels. This keeps them as a 5:6:5 copy with the region they cover, which pixman
// copies box by box several times faster than it blends the 8:8:8:8 store.

#include <cstdint>
#include <vector>

#include <pixman.h>

#include "platform/raster/pixman_handle.h"

struct ImagePixels;

class OpaqueCopy {
public:
    // Made from the store of a 5:5:5:1 image, width x height pixels.
    OpaqueCopy(const ImagePixels& store, int width, int height);
    ~OpaqueCopy();
    OpaqueCopy(const OpaqueCopy&) = delete;
    OpaqueCopy& operator=(const OpaqueCopy&) = delete;

    // Copies the opaque pixels of the source rectangle at (source_x, source_y) to the
    // destination rectangle at (x, y) of the target, with the image's top left at (left, top).
    void draw(pixman_image_t* target, int left, int top, int source_x, int source_y, int x, int y, int width,
              int height);

private:
    std::vector<uint32_t> words;
    PixmanImageHandle picture;
    pixman_region32_t region;  // the opaque pixels, in the image's own coordinates
};
