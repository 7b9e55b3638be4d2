#include "platform/decode/png_writer.h"

#include <csetjmp>
#include <vector>

#include <png.h>

#include "platform/decode/file_handle.h"
#include "platform/decode/png_errors.h"
#include "platform/raster/pixel_format.h"

namespace {

class PngWriter {
public:
    PngWriter()
        : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning)),
          info(png != nullptr ? png_create_info_struct(png) : nullptr) {}
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    bool valid() const { return info != nullptr; }

    png_structp png;
    png_infop info;
};

void widen_row(const uint16_t* pixels, int width, uint8_t* rgb) {
    for (int x = 0; x < width; ++x, rgb += 3) {
        const uint32_t colour = widen_5650(pixels[x]);
        rgb[0] = static_cast<uint8_t>(colour >> 16);
        rgb[1] = static_cast<uint8_t>(colour >> 8);
        rgb[2] = static_cast<uint8_t>(colour);
    }
}

// Holds only trivially destructible locals, since a libpng error leaves it by longjmp.
bool write_png(const PngWriter& writer, std::FILE* file, const uint16_t* pixels, int width, int height,
               uint8_t* row) {
    if (setjmp(png_jmpbuf(writer.png))) {
        return false;
    }
    png_init_io(writer.png, file);
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    for (int y = 0; y < height; ++y) {
        widen_row(pixels + static_cast<std::size_t>(y) * width, width, row);
        png_write_row(writer.png, row);
    }
    png_write_end(writer.png, nullptr);
    return true;
}

}  // namespace

bool write_png_file(const std::string& path, const uint16_t* pixels565, int width, int height) {
    if (pixels565 == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    FileHandle file = open_for_writing(path);
    if (!file) {
        return false;
    }
    PngWriter writer;
    std::vector<uint8_t> row(static_cast<std::size_t>(width) * 3);
    if (!writer.valid() || !write_png(writer, file.get(), pixels565, width, height, row.data())) {
        return false;
    }
    // A full disk shows only when the buffered bytes are flushed.
    return std::fclose(file.release()) == 0;
}
