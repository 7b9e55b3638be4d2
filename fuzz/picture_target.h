#pragma once
// The body shared by the picture targets: the bytes go straight to the decoder of one format,
// whole and as the top left part a thumbnail keeps, and scale_image_copy scales what it gives.

#include <cstddef>
#include <cstdint>

#include "platform/decode/picture_decoder.h"

int fuzzPicture(const uint8_t* data, size_t size, const PictureFormat& format);
