#pragma once
// JPEG through libjpeg-turbo: baseline, progressive and arithmetic coded; grey, YCbCr, RGB, CMYK
// and YCCK. A file that ends early is refused rather than shown half grey.

#include <string>

#include "platform/kit.h"

ImageHandle decode_jpeg(const std::string& path, int format);
// The picture's size from its header alone; false where decode_jpeg would refuse it there.
bool read_jpeg_size(const std::string& path, int* width, int* height);
