#pragma once
// Other ways to decode a PNG into the kit's image, to measure the kit's decoder against:
// libpng with its default checks (as the kit decoded before it was tuned), and libspng. Each
// gives the kit's pixels: 8-bit RGBA rows, 16-bit channels scaled to 8 as libpng's
// png_set_scale_16 does.

#include <string>

#include "platform/kit.h"

namespace bench {

ImageHandle decodePngLibpngDefaults(const std::string& path, int format);
ImageHandle decodePngSpng(const std::string& path, int format);

}  // namespace bench
