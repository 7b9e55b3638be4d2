#pragma once
// Whole copies of images, images that share their pixels, and what their pixels take, for the
// kit's cache of finished pictures and for the pictures shown more than once.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/kit.h"

// A new image of the same size, format and pixels; its x and y are 0.
ImageHandle copy_of_image(const Image& source);
// A new image over pixels that other images hold, of their size and format; its x and y are 0.
ImageHandle image_sharing_pixels(std::shared_ptr<ImagePixels> pixels, uint16_t width, uint16_t height,
                                 int format);
// The bytes the image's pixels take in memory.
std::size_t pixel_bytes(const Image& image);
