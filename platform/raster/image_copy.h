#pragma once
// Whole copies of images and what their pixels take, for the kit's cache of finished pictures.

#include <cstddef>

#include "platform/kit.h"

// A new image of the same size, format and pixels; its x and y are 0.
ImageHandle copy_of_image(const Image& source);
// The bytes the image's pixels take in memory.
std::size_t pixel_bytes(const Image& image);
