#pragma once
// PNG through libpng: every colour type, bit depth and interlace, tRNS as alpha, 16-bit channels
// scaled to 8, no gamma correction.

#include <string>

#include "platform/kit.h"

ImageHandle decode_png(const std::string& path, int format);
