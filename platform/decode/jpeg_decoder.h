#pragma once
// JPEG through libjpeg-turbo: baseline, progressive and arithmetic coded; grey, YCbCr, RGB, CMYK
// and YCCK. A file that ends before its last scanline is refused rather than shown half grey;
// one that lacks only its end marker, as many cameras and editors leave it, is shown. A file whose
// scans would take more work than the kit settings allow (scans x pixels) is refused when its
// scans reach that work.

#include <cstddef>
#include <string_view>

#include "platform/decode/picture_decoder.h"

constexpr std::size_t jpeg_signature_size = 2;
bool has_jpeg_signature(std::string_view start);
DecodedPicture decode_jpeg(PictureInput& input, const DecodeRequest& request);
// The picture's size from its header alone, with the failure decode_jpeg would give there.
PictureSize read_jpeg_size(PictureInput& input);
