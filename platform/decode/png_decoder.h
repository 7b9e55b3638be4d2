#pragma once
// PNG through libpng: every colour type, bit depth and interlace, tRNS as alpha, 16-bit channels
// scaled to 8, no gamma correction.

#include <string_view>

#include "platform/decode/picture_decoder.h"

DecodedPicture decode_png(std::string_view bytes, const DecodeRequest& request);
// The picture's size from its header alone, with the failure decode_png would give there.
PictureSize read_png_size(std::string_view bytes);
