#pragma once
// PNG through libpng: every colour type, bit depth and interlace, tRNS as alpha, 16-bit channels
// scaled to 8, no gamma correction.

#include <string>

#include "platform/kit.h"

ImageHandle decode_png(const std::string& path, int format);
// The picture's size from its header alone; false where decode_png would refuse it there.
bool read_png_size(const std::string& path, int* width, int* height);
