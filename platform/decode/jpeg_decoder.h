#pragma once
// JPEG through libjpeg-turbo: baseline, progressive and arithmetic coded; grey, YCbCr, RGB, CMYK
// and YCCK. A file that ends early is refused rather than shown half grey.

#include <string>

#include "platform/kit.h"

ImageHandle decode_jpeg(const std::string& path, int format);
