#pragma once
// A PNG the program wrote (a screenshot, a storyboard's page, a contact sheet), read back through
// libpng's simplified reader for the tests to look at its pixels.

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

// A PNG read back as 8-bit RGBA.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top first

    // The pixel at (x, y) as 0xAABBGGRR, the program's colour words.
    uint32_t colourAt(int x, int y) const {
        const uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return pixel[0] | pixel[1] << 8 | pixel[2] << 16 | static_cast<uint32_t>(pixel[3]) << 24;
    }
};

// Reads a PNG file through libpng; an empty picture (width 0) when it cannot be read.
inline Picture readPicture(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return picture;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(pixels);
    return picture;
}

}  // namespace pictures
