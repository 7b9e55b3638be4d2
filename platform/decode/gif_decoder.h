#pragma once
// GIF through giflib: the first frame on its logical screen, which is the picture's size. Pixels
// the frame leaves unpainted and its transparent colour stay transparent; a frame reaching past
// the screen is cut to it. A GIF without any colour table is drawn in a grey ramp.

#include <cstddef>
#include <string_view>

#include "platform/decode/picture_decoder.h"

constexpr std::size_t gif_signature_size = 6;
bool has_gif_signature(std::string_view start);
DecodedPicture decode_gif(PictureInput& input, const DecodeRequest& request);
// The logical screen's size from the header alone, with the failure decode_gif would give there.
PictureSize read_gif_size(PictureInput& input);
