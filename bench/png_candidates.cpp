/*
 * Both decoders turn a PNG file into rows of 8-bit RGBA, hand them one at a time to
 * store_rgba_row, and answer null when a step refuses the picture. The libpng route decodes into
 * one full-size buffer first and learns of errors by a jump back to setjmp. The libspng route
 * checks a status after each call and holds a single decoded row, unless the picture is
 * interlaced. Both test the size before they allocate pixels.
 */
#include "bench/png_candidates.h"

#include <csetjmp>
#include <memory>
#include <vector>

#include <png.h>
#include <spng.h>

#include "platform/decode/file_handle.h"
#include "platform/decode/picture_limits.h"
#include "platform/decode/png_errors.h"
#include "platform/file_reader.h"
#include "platform/raster/pixel_format.h"

namespace bench {

namespace {

// Owns libpng's two read structures and frees them together on every way out. A null info also
// covers a failed png, so callers need to test only info. Copying is off because two owners would
// free the same pair twice.
struct PngRead {
    PngRead() : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning)) {
        info = png != nullptr ? png_create_info_struct(png) : nullptr;
    }
    ~PngRead() { png_destroy_read_struct(&png, &info, nullptr); }
    PngRead(const PngRead&) = delete;
    PngRead& operator=(const PngRead&) = delete;

    png_structp png;
    png_infop info;
};

// The whole picture as 8-bit RGBA into rgba, with libpng's default CRC and Adler-32 checks;
// false where libpng refuses the file. Only trivially destructible locals: errors longjmp.
bool readWithDefaults(png_structp png, png_infop info, std::FILE* file, std::vector<uint8_t>& rgba,
                      png_uint_32* width, png_uint_32* height) {
    // setjmp answers 0 on the first pass; a libpng error in a later call lands here again with a
    // nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    if (!picture_size_allowed(*width, *height)) {
        return false;
    }
    // These bring every colour type to four bytes a pixel: palettes, low-depth grey and tRNS are
    // expanded, 16-bit samples scaled, grey spread to RGB, and an opaque 0xFF added where there is
    // no alpha. They must precede png_read_update_info, which applies them to the row layout the
    // buffer below counts on.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    rgba.resize(static_cast<std::size_t>(*width) * *height * 4);
    std::vector<png_bytep> rows(*height);
    for (png_uint_32 y = 0; y < *height; ++y) {
        rows[y] = rgba.data() + static_cast<std::size_t>(y) * *width * 4;
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

struct SpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngFree>;

// libpng's png_set_scale_16: the 16-bit sample times 255 / 65535, rounded.
uint8_t scale16(uint16_t sample) {
    // Starts from the high byte and adds a correction of -1, 0 or 1. For 0x0081, (129 - 0 + 128) *
    // 65535 >> 24 is 1, so the result is 1; for 0xFF00 the correction is -1, giving 254.
    int value = sample >> 8;
    value += ((static_cast<int>(sample & 0xFF) - value + 128) * 65535) >> 24;
    return static_cast<uint8_t>(value);
}

}  // namespace

ImageHandle decodePngLibpngDefaults(const std::string& path, int format) {
    const FileHandle file(std::fopen(path.c_str(), "rb"));
    PngRead reader;
    std::vector<uint8_t> rgba;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!file || reader.info == nullptr ||
        !readWithDefaults(reader.png, reader.info, file.get(), rgba, &width, &height)) {
        return nullptr;
    }
    ImageHandle image(new Image(static_cast<uint16_t>(width), static_cast<uint16_t>(height), format));
    for (png_uint_32 y = 0; y < height; ++y) {
        store_rgba_row(*image, static_cast<int>(y), rgba.data() + static_cast<std::size_t>(y) * width * 4);
    }
    return image;
}

// Non-interlaced pictures decode row by row into one reused row; interlaced ones fill their
// rows over seven passes, so they decode whole.
ImageHandle decodePngSpng(const std::string& path, int format) {
    // libspng reads from this buffer without copying it, so bytes is declared before the context
    // and outlives it.
    const std::string bytes = read_file(path, FileKind::picture).bytes;
    const SpngContext context(spng_ctx_new(0));
    spng_ihdr header{};
    // A bad CRC is an error in a critical chunk, but is ignored in an ancillary one. The header is
    // filled before its size is tested.
    if (!context || spng_set_png_buffer(context.get(), bytes.data(), bytes.size()) != 0 ||
        spng_set_crc_action(context.get(), SPNG_CRC_ERROR, SPNG_CRC_USE) != 0 ||
        spng_get_ihdr(context.get(), &header) != 0 || !picture_size_allowed(header.width, header.height)) {
        return nullptr;
    }
    const bool sixteenBit = header.bit_depth == 16;
    // Sixteen-bit pictures stay wide here so that scale16 can round as libpng does; keeping just
    // the high byte would turn 0x0081 into 0, not 1.
    const int outputFormat = sixteenBit ? SPNG_FMT_RGBA16 : SPNG_FMT_RGBA8;
    const std::size_t width = header.width;
    // A 1920-pixel row takes 7,680 bytes at 8 bits a channel and 15,360 at 16.
    const std::size_t rowBytes = width * 4 * (sixteenBit ? 2 : 1);
    const bool interlaced = header.interlace_method != 0;
    std::vector<uint8_t> decoded(rowBytes * (interlaced ? header.height : 1));
    if (interlaced) {
        if (spng_decode_image(context.get(), decoded.data(), decoded.size(), outputFormat,
                              SPNG_DECODE_TRNS) != 0) {
            return nullptr;
        }
    } else if (spng_decode_image(context.get(), nullptr, 0, outputFormat,
                                 SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0) {
        return nullptr;
    }
    ImageHandle image(
        new Image(static_cast<uint16_t>(header.width), static_cast<uint16_t>(header.height), format));
    std::vector<uint8_t> narrow(width * 4);
    for (uint32_t y = 0; y < header.height; ++y) {
        uint8_t* row = interlaced ? decoded.data() + rowBytes * y : decoded.data();
        if (!interlaced) {
            const int status = spng_decode_row(context.get(), row, rowBytes);
            // The last row comes with SPNG_EOI instead of 0, and its pixels are valid too.
            if (status != 0 && status != SPNG_EOI) {
                return nullptr;
            }
        }
        if (sixteenBit) {
            const auto* wide = reinterpret_cast<const uint16_t*>(row);
            for (std::size_t index = 0; index < width * 4; ++index) {
                narrow[index] = scale16(wide[index]);
            }
            row = narrow.data();
        }
        store_rgba_row(*image, static_cast<int>(y), row);
    }
    return image;
}

}  // namespace bench
