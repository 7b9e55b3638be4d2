#pragma once
// PNG through libpng: every colour type, bit depth and interlace, tRNS as alpha, 16-bit channels
// scaled to 8, no gamma correction.

#include <cstddef>
#include <string_view>

#include "platform/decode/picture_decoder.h"

constexpr std::size_t png_signature_size = 8;
bool has_png_signature(std::string_view start);
DecodedPicture decode_png(PictureInput& input, const DecodeRequest& request);
// The picture's size from its header alone, with the failure decode_png would give there.
PictureSize read_png_size(PictureInput& input);
