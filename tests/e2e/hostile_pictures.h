#pragma once
// Pictures made to hurt the player, written by the tests themselves: progressive JPEGs whose
// last scan comes again and again, interlaced PNGs, files cut short, and sparse giants.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// After <cstdio>: jpeglib.h uses FILE without including it.
#include <jpeglib.h>
#include <png.h>

#include <gtest/gtest.h>

namespace e2e {

// A progressive JPEG of one grey, with its last scan repeated `repeats` times more. libjpeg
// decodes each scan over the whole picture, however few bytes it holds.
inline std::string progressiveJpegWithRepeatedScans(int width, int height, int repeats) {
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = static_cast<JDIMENSION>(width);
    encoder.image_height = static_cast<JDIMENSION>(height);
    encoder.input_components = 1;
    encoder.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&encoder);
    jpeg_simple_progression(&encoder);
    jpeg_start_compress(&encoder, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width), 128);
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    const std::string whole(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);

    const std::size_t last_scan = whole.rfind("\xFF\xDA");
    const std::size_t end_marker = whole.size() - 2;
    std::string bytes = whole.substr(0, end_marker);
    for (int repeat = 0; repeat < repeats; ++repeat) {
        bytes += whole.substr(last_scan, end_marker - last_scan);
    }
    return bytes + whole.substr(end_marker);
}

// An RGB PNG of a gradient, interlaced or not, through libpng's own writer.
inline std::string gradientPng(int width, int height, bool interlaced) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the gradient";
        return {};
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(writer))
                ->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(x);
                row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(y);
                row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(x + y);
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// A file of `size` bytes that takes no room: `start`, then a hole.
inline void writeSparseFile(const std::string& path, const std::string& start, off_t size) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(descriptor, 0) << path;
    ASSERT_EQ(write(descriptor, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    ASSERT_EQ(ftruncate(descriptor, size), 0);
    close(descriptor);
}

inline void makeFifo(const std::string& path) {
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}

}  // namespace e2e
