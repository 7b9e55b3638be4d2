#pragma once
// Tiny pictures written by the tests themselves through libpng, libjpeg and giflib, so that
// every case shows the bytes it decodes.

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include "platform/kit.h"
#include "platform/raster/image_pixels.h"
#include "support/temp_folder.h"

namespace fixtures {

using Bytes = std::vector<uint8_t>;

// A fresh file name in a temporary folder of this test program's own, removed when it ends:
// ctest runs test programs side by side, and one must never read a file that another is writing.
inline std::string temp_path(const std::string& name) {
    static const support::TempFolder folder("hanashi-pictures");
    return folder.path(name).string();
}

inline void write_bytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline Bytes read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct PngPicture {
    int width = 1;
    int height = 1;
    int colour_type = PNG_COLOR_TYPE_RGB;
    int bit_depth = 8;
    bool interlaced = false;
    Bytes pixels;  // packed rows as the PNG holds them, bytes_per_row each
    std::vector<png_color> palette;
    Bytes transparent_alphas;           // tRNS for a palette
    png_color_16 transparent_colour{};  // tRNS for grey or RGB
    bool has_transparent_colour = false;
};

inline int png_channels(int colour_type) {
    switch (colour_type) {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;
    }
}

inline std::size_t png_row_bytes(const PngPicture& picture) {
    return (std::size_t(picture.width) * png_channels(picture.colour_type) * picture.bit_depth + 7) / 8;
}

inline void write_png(const std::string& path, const PngPicture& picture) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 picture.bit_depth, picture.colour_type,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty()) {
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    }
    if (!picture.transparent_alphas.empty()) {
        png_set_tRNS(png, info, picture.transparent_alphas.data(),
                     static_cast<int>(picture.transparent_alphas.size()), nullptr);
    }
    if (picture.has_transparent_colour) {
        png_set_tRNS(png, info, nullptr, 0, &picture.transparent_colour);
    }
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back(const_cast<png_bytep>(picture.pixels.data()) + y * png_row_bytes(picture));
    }
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// An RGBA picture of one row.
inline void write_rgba_png(const std::string& path, const Bytes& rgba) {
    PngPicture picture;
    picture.width = static_cast<int>(rgba.size() / 4);
    picture.colour_type = PNG_COLOR_TYPE_RGB_ALPHA;
    picture.pixels = rgba;
    write_png(path, picture);
}

inline void append_big_endian(Bytes& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// The PNG signature and a well-formed IHDR chunk claiming the size, with nothing after it.
inline Bytes png_header_only(uint32_t width, uint32_t height) {
    Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    append_big_endian(bytes, 13);
    Bytes chunk{'I', 'H', 'D', 'R'};
    append_big_endian(chunk, width);
    append_big_endian(chunk, height);
    chunk.insert(chunk.end(), {8, PNG_COLOR_TYPE_RGB, 0, 0, 0});
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    append_big_endian(bytes, static_cast<uint32_t>(crc32(0, chunk.data(), uInt(chunk.size()))));
    return bytes;
}

// A PNG header claiming the size and the start of its pixel data, so that libpng reads the whole
// header and leaves the size to the kit's limits.
inline Bytes png_claiming(uint32_t width, uint32_t height) {
    Bytes bytes = png_header_only(width, height);
    append_big_endian(bytes, 1000);
    bytes.insert(bytes.end(), {'I', 'D', 'A', 'T', 0x78, 0x9C, 0x01, 0x02});
    return bytes;
}

struct JpegPicture {
    int width = 16;
    int height = 16;
    J_COLOR_SPACE colour_space = JCS_RGB;  // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK input
    Bytes pixel;                           // one pixel repeated over the whole picture
    Bytes pixels;                          // or, where given, every pixel, row after row
    bool progressive = false;
    bool arithmetic = false;
};

inline void write_jpeg(const std::string& path, const JpegPicture& picture) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    jpeg_stdio_dest(&encoder, file);
    encoder.image_width = JDIMENSION(picture.width);
    encoder.image_height = JDIMENSION(picture.height);
    encoder.input_components = static_cast<int>(picture.pixel.size());
    encoder.in_color_space = picture.colour_space;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 100, TRUE);
    encoder.arith_code = picture.arithmetic ? TRUE : FALSE;
    if (picture.progressive) {
        jpeg_simple_progression(&encoder);
    }
    jpeg_start_compress(&encoder, TRUE);
    Bytes row;
    for (int x = 0; x < picture.width; ++x) {
        row.insert(row.end(), picture.pixel.begin(), picture.pixel.end());
    }
    const std::size_t row_bytes = row.size();
    while (encoder.next_scanline < encoder.image_height) {
        if (!picture.pixels.empty()) {
            const auto start = picture.pixels.begin() + static_cast<long>(encoder.next_scanline * row_bytes);
            std::copy(start, start + static_cast<long>(row_bytes), row.begin());
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    std::fclose(file);
}

struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    bool interlaced = false;
    Bytes indexes;                      // width x height, top row first
    std::vector<GifColorType> colours;  // a local colour table when not empty
};

struct GifPicture {
    int width = 1;
    int height = 1;
    std::vector<GifColorType> colours;  // the global colour table when not empty
    int transparent_index = NO_TRANSPARENT_COLOR;
    GifFrame frame;
};

// giflib wants tables of a power of two entries.
inline ColorMapObject* colour_map(std::vector<GifColorType> colours) {
    std::size_t size = 2;
    while (size < colours.size()) {
        size *= 2;
    }
    colours.resize(size);
    return GifMakeMapObject(static_cast<int>(size), colours.data());
}

inline void write_gif(const std::string& path, const GifPicture& picture) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(gif, nullptr);
    ColorMapObject* global = picture.colours.empty() ? nullptr : colour_map(picture.colours);
    ColorMapObject* local = picture.frame.colours.empty() ? nullptr : colour_map(picture.frame.colours);
    EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, global);
    if (picture.transparent_index != NO_TRANSPARENT_COLOR) {
        GraphicsControlBlock control{};
        control.TransparentColor = picture.transparent_index;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    }
    const GifFrame& frame = picture.frame;
    EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local);
    std::vector<int> order;
    if (frame.interlaced) {
        constexpr int first_row[] = {0, 4, 2, 1};
        constexpr int row_step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = first_row[pass]; y < frame.height; y += row_step[pass]) {
                order.push_back(y);
            }
        }
    } else {
        for (int y = 0; y < frame.height; ++y) {
            order.push_back(y);
        }
    }
    for (int y : order) {
        Bytes row(frame.indexes.begin() + y * frame.width, frame.indexes.begin() + (y + 1) * frame.width);
        EGifPutLine(gif, row.data(), frame.width);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    GifFreeMapObject(local);
}

// The stored word of an 8:8:8:8 or 5:5:5:1 image: premultiplied a8r8g8b8.
inline uint32_t word_at(const Image& image, int x, int y) {
    return image.pixels->row32(y)[x];
}

inline uint16_t pixel565_at(const Image& image, int x, int y) {
    return image.pixels->row16(y)[x];
}

// An opaque RGB colour as a8r8g8b8.
constexpr uint32_t opaque(uint8_t red, uint8_t green, uint8_t blue) {
    return 0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}

// An RGB picture whose every pixel differs from its neighbours', and from those of another seed.
inline PngPicture rgbGradient(int width, int height, int seed) {
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * 3; ++x) {
            picture.pixels.push_back(static_cast<uint8_t>(x * 5 + y * 3 + seed * 77));
        }
    }
    return picture;
}

inline bool samePixels(const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height && a.format == b.format &&
           a.pixels->bytes == b.pixels->bytes;
}

}  // namespace fixtures
