#pragma once
// The pixel store behind an Image: rows of the storage format and a pixman picture over them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <pixman.h>

#include "platform/raster/opaque_copy.h"
#include "platform/raster/pixman_handle.h"

struct ImagePixels {
    ImagePixels(int width, int height, pixman_format_code_t storage);
    ~ImagePixels();
    ImagePixels(const ImagePixels&) = delete;
    ImagePixels& operator=(const ImagePixels&) = delete;

    uint16_t* row16(int y) { return reinterpret_cast<uint16_t*>(rowBytes(y)); }
    uint32_t* row32(int y) { return reinterpret_cast<uint32_t*>(rowBytes(y)); }
    const uint16_t* row16(int y) const { return reinterpret_cast<const uint16_t*>(rowBytes(y)); }
    const uint32_t* row32(int y) const { return reinterpret_cast<const uint32_t*>(rowBytes(y)); }

    // Bytes from one row to the next: pixman wants whole 32-bit words.
    int stride = 0;
    // The rows, held as bytes, in which the 16- and 32-bit pixels that pixman and the rows'
    // readers use live; an allocation is aligned for any pixel, as pixman expects of its rows.
    std::vector<uint8_t> bytes;
    // The storage as pixman takes it.
    uint32_t* bits() { return reinterpret_cast<uint32_t*>(bytes.data()); }
    const uint32_t* bits() const { return reinterpret_cast<const uint32_t*>(bytes.data()); }
    // Null for an image without pixels (a width or height of 0).
    PixmanImageHandle picture;
    // For a 5:5:5:1 image, made at its first draw, when its pixels are final.
    std::unique_ptr<OpaqueCopy> opaqueCopy;

private:
    uint8_t* rowBytes(int y) { return bytes.data() + std::size_t(y) * stride; }
    const uint8_t* rowBytes(int y) const { return bytes.data() + std::size_t(y) * stride; }
};
