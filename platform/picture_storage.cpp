#include "platform/picture_storage.h"

#include <pixman.h>

#include "platform/kit.h"
#include "platform/kit_settings.h"
#include "platform/raster/pixel_format.h"

namespace {

// Rows of pixman storage are whole 32-bit words.
uint64_t stored_row_bytes(int width, int bits_per_pixel) {
    return (static_cast<uint64_t>(width) * bits_per_pixel / 8 + 3) / 4 * 4;
}

}  // namespace

MemoryPlace memory_place(int location) {
    // The swizzle bit (8) and the layout bit (0x10) leave the place as it is.
    return (location & 0x7) == 1 ? MemoryPlace::video : MemoryPlace::main;
}

uint64_t handheld_stored_side(int side) {
    uint64_t stored = 8;
    while (stored < static_cast<uint64_t>(side)) {
        stored *= 2;
    }
    return stored;
}

uint64_t handheld_picture_bytes(int width, int height, int format) {
    const uint64_t bytes_per_pixel = format == pixel_format_8888 ? 4 : 2;
    return handheld_stored_side(width) * handheld_stored_side(height) * bytes_per_pixel;
}

uint64_t decoded_picture_bytes(int width, int height, int format) {
    const int bits_per_pixel = PIXMAN_FORMAT_BPP(storage_format(format));
    return stored_row_bytes(width, bits_per_pixel) * static_cast<uint64_t>(height);
}

uint64_t desktop_picture_bytes(int width, int height, int format) {
    uint64_t bytes = decoded_picture_bytes(width, height, format);
    // A 5:5:5:1 picture keeps a 5:6:5 copy of its opaque pixels from its first draw on.
    if (format == pixel_format_5551) {
        bytes += stored_row_bytes(width, 16) * static_cast<uint64_t>(height);
    }
    return bytes;
}

uint64_t picture_bytes(int width, int height, int format) {
    return kit_settings().storage == PictureStorage::handheld ? handheld_picture_bytes(width, height, format)
                                                              : desktop_picture_bytes(width, height, format);
}
