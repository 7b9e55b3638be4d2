// Decodes any bytes as a GIF file, whole and in part, and scales the picture it gives.

#include "picture_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzPicture(data, size, gif_format);
}
