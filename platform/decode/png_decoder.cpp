#include "platform/decode/png_decoder.h"

#include <csetjmp>
#include <vector>

#include <png.h>

#include "platform/decode/file_handle.h"
#include "platform/decode/picture_limits.h"
#include "platform/decode/png_errors.h"
#include "platform/raster/pixel_format.h"

namespace {

// Chunks that decoding the pixels never reads, skipped unread. libpng would hold the whole of
// each in memory, and for a text chunk past its own limit it only warns and then allocates the
// length the file claims, up to 2 GB.
constexpr png_byte unused_chunks[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0pCAL\0sCAL";

class PngReader {
public:
    PngReader()
        : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning)),
          info(png != nullptr ? png_create_info_struct(png) : nullptr) {
        if (png != nullptr) {
            png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unused_chunks,
                                        static_cast<int>(sizeof unused_chunks / 5));
            // The critical chunks' CRCs still refuse a damaged file; zlib's Adler-32 over the
            // inflated rows adds nothing to them, and no ancillary chunk is used. Some 5 % of a
            // large picture's decode (bench/png_decode_bench), with the same pixels.
            png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_QUIET_USE);
            png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        }
    }
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool valid() const { return info != nullptr; }

    png_structp png;
    png_infop info;
};

struct PngLayout {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int passes = 1;
    std::size_t row_bytes = 0;
};

// The steps below hold only trivially destructible locals, since a libpng error leaves them
// by longjmp.

bool read_png_info(png_structp png, png_infop info, std::FILE* file, PngLayout* layout) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    layout->width = png_get_image_width(png, info);
    layout->height = png_get_image_height(png, info);
    return true;
}

// Asks libpng for 8-bit RGBA rows whatever the file holds.
bool ask_for_rgba_rows(png_structp png, png_infop info, PngLayout* layout) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    layout->passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    layout->row_bytes = png_get_rowbytes(png, info);
    return true;
}

// An interlaced file fills its rows over several passes, so it needs the whole picture in
// rgba; otherwise one row is reused.
bool read_png_rows(png_structp png, const PngLayout& layout, uint8_t* rgba, Image* image) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    const bool whole_picture = layout.passes > 1;
    for (int pass = 0; pass < layout.passes; ++pass) {
        for (png_uint_32 y = 0; y < layout.height; ++y) {
            uint8_t* row = whole_picture ? rgba + y * layout.row_bytes : rgba;
            png_read_row(png, row, nullptr);
            if (pass == layout.passes - 1) {
                store_rgba_row(*image, static_cast<int>(y), row);
            }
        }
    }
    return true;
}

}  // namespace

bool read_png_size(const std::string& path, int* width, int* height) {
    const FileHandle file = open_for_reading(path);
    if (!file) {
        return false;
    }
    PngReader reader;
    PngLayout layout;
    if (!reader.valid() || !read_png_info(reader.png, reader.info, file.get(), &layout) ||
        !picture_size_allowed(layout.width, layout.height)) {
        return false;
    }
    *width = static_cast<int>(layout.width);
    *height = static_cast<int>(layout.height);
    return true;
}

ImageHandle decode_png(const std::string& path, int format) {
    const FileHandle file = open_for_reading(path);
    if (!file) {
        return nullptr;
    }
    PngReader reader;
    PngLayout layout;
    if (!reader.valid() || !read_png_info(reader.png, reader.info, file.get(), &layout) ||
        !picture_size_allowed(layout.width, layout.height) ||
        !ask_for_rgba_rows(reader.png, reader.info, &layout) ||
        layout.row_bytes != static_cast<std::size_t>(layout.width) * 4) {
        return nullptr;
    }
    ImageHandle image(
        new Image(static_cast<uint16_t>(layout.width), static_cast<uint16_t>(layout.height), format));
    std::vector<uint8_t> rgba(layout.row_bytes * (layout.passes > 1 ? layout.height : 1));
    if (!read_png_rows(reader.png, layout, rgba.data(), image.get())) {
        return nullptr;
    }
    return image;
}
