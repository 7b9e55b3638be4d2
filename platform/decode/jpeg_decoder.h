#pragma once
// JPEG through libjpeg-turbo: baseline, progressive and arithmetic coded; grey, YCbCr, RGB, CMYK
// and YCCK. A file that ends before its last scanline is refused rather than shown half grey;
// one that lacks only its end marker, as many cameras and editors leave it, is shown. A file of
// more scans than the kit settings allow is refused before any is decoded.

#include <string_view>

#include "platform/decode/picture_decoder.h"

DecodedPicture decode_jpeg(std::string_view bytes, const DecodeRequest& request);
// The picture's size from its header alone, with the failure decode_jpeg would give there.
PictureSize read_jpeg_size(std::string_view bytes);
