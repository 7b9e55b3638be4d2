#include "platform/decode/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/decode/file_handle.h"
#include "platform/decode/picture_limits.h"
#include "platform/raster/pixel_format.h"

namespace {

// libjpeg's error manager with the place its errors jump back to.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void on_jpeg_error(j_common_ptr decoder) {
    std::longjmp(reinterpret_cast<JpegErrors*>(decoder->err)->jump, 1);
}

// Nothing is printed. Of the warnings, only a file that ends early stops the decoding: libjpeg
// would fill the rest of the picture with grey.
void on_jpeg_message(j_common_ptr decoder, int level) {
    if (level < 0 && decoder->err->msg_code == JWRN_JPEG_EOF) {
        on_jpeg_error(decoder);
    }
}

class JpegReader {
public:
    JpegReader() {
        decoder.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = on_jpeg_error;
        errors.manager.emit_message = on_jpeg_message;
    }
    // Safe on a decoder that was never created, or whose creation failed: it starts zeroed.
    ~JpegReader() { jpeg_destroy_decompress(&decoder); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    jpeg_decompress_struct decoder{};
    JpegErrors errors{};
};

bool is_four_colour(J_COLOR_SPACE space) {
    return space == JCS_CMYK || space == JCS_YCCK;
}

// Adobe's CMYK files store every ink inverted, others store it plain; either way the colour
// is what white paper keeps under the ink.
void cmyk_to_rgba(uint8_t* row, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, row += 4) {
        const auto paper_left = [inverted](uint8_t ink) { return inverted ? ink : 255 - ink; };
        const unsigned black = paper_left(row[3]);
        for (int channel = 0; channel < 3; ++channel) {
            row[channel] = static_cast<uint8_t>((paper_left(row[channel]) * black + 127) / 255);
        }
        row[3] = 0xFF;
    }
}

// The two steps below hold only trivially destructible locals, since a libjpeg error leaves them
// by longjmp.

bool read_jpeg_header(JpegReader* reader, std::FILE* file) {
    if (setjmp(reader->errors.jump)) {
        return false;
    }
    jpeg_create_decompress(&reader->decoder);
    jpeg_stdio_src(&reader->decoder, file);
    jpeg_read_header(&reader->decoder, TRUE);
    return true;
}

// Decodes into rows of 4 bytes a pixel: RGBA directly, or CMYK turned into RGBA.
bool read_jpeg_rows(JpegReader* reader, uint8_t* row, Image* image) {
    jpeg_decompress_struct* decoder = &reader->decoder;
    if (setjmp(reader->errors.jump)) {
        return false;
    }
    const bool four_colour = is_four_colour(decoder->jpeg_color_space);
    decoder->out_color_space = four_colour ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(decoder);
    if (decoder->output_width != image->width || decoder->output_height != image->height) {
        return false;
    }
    while (decoder->output_scanline < decoder->output_height) {
        const int y = static_cast<int>(decoder->output_scanline);
        JSAMPROW rows[] = {row};
        if (jpeg_read_scanlines(decoder, rows, 1) != 1) {
            return false;
        }
        if (four_colour) {
            cmyk_to_rgba(row, decoder->output_width, decoder->saw_Adobe_marker);
        }
        store_rgba_row(*image, y, row);
    }
    return true;
}

}  // namespace

bool read_jpeg_size(const std::string& path, int* width, int* height) {
    const FileHandle file = open_for_reading(path);
    if (!file) {
        return false;
    }
    JpegReader reader;
    if (!read_jpeg_header(&reader, file.get()) ||
        !picture_size_allowed(reader.decoder.image_width, reader.decoder.image_height)) {
        return false;
    }
    *width = static_cast<int>(reader.decoder.image_width);
    *height = static_cast<int>(reader.decoder.image_height);
    return true;
}

ImageHandle decode_jpeg(const std::string& path, int format) {
    const FileHandle file = open_for_reading(path);
    if (!file) {
        return nullptr;
    }
    JpegReader reader;
    if (!read_jpeg_header(&reader, file.get()) ||
        !picture_size_allowed(reader.decoder.image_width, reader.decoder.image_height)) {
        return nullptr;
    }
    const int width = static_cast<int>(reader.decoder.image_width);
    const int height = static_cast<int>(reader.decoder.image_height);
    ImageHandle image(new Image(static_cast<uint16_t>(width), static_cast<uint16_t>(height), format));
    std::vector<uint8_t> row(static_cast<std::size_t>(width) * 4);
    if (!read_jpeg_rows(&reader, row.data(), image.get())) {
        return nullptr;
    }
    return image;
}
