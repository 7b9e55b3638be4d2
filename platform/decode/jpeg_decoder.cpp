#include "platform/decode/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/decode/jpeg_scans.h"
#include "platform/decode/picture_limits.h"
#include "platform/kit_settings.h"
#include "platform/raster/pixel_format.h"

namespace {

// libjpeg's error manager with the place its errors jump back to, and what the decoder learnt
// of the file's end on the way.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    // The data ran out and libjpeg went on as if the end marker had come.
    bool reachedEnd = false;
    // Scanlines or a scan were still to come where the data ran out.
    bool truncated = false;
    bool cancelled = false;
};

JpegErrors& errors_of(j_common_ptr decoder) {
    return *reinterpret_cast<JpegErrors*>(decoder->err);
}

[[noreturn]] void on_jpeg_error(j_common_ptr decoder) {
    JpegErrors& errors = errors_of(decoder);
    decoder->err->format_message(decoder, errors.message);
    std::longjmp(errors.jump, 1);
}

// Nothing is printed. Where the data runs out, libjpeg supplies an end marker and warns; that
// is harmless when only the marker was missing, but data a scan still needed is a truncated
// file, which libjpeg would fill with grey. Huffman coding tells the two apart: a scan that
// needed more bits warns that it hit the marker. Arithmetic coding never tells, so there the
// end of the data is taken for truncation.
void on_jpeg_message(j_common_ptr decoder, int level) {
    if (level >= 0) {
        return;
    }
    JpegErrors& errors = errors_of(decoder);
    const int code = decoder->err->msg_code;
    const bool arithmetic = reinterpret_cast<j_decompress_ptr>(decoder)->arith_code;
    if (code == JWRN_JPEG_EOF) {
        errors.reachedEnd = true;
        errors.truncated = arithmetic;
    } else if (code == JWRN_HIT_MARKER && errors.reachedEnd) {
        errors.truncated = true;
    }
    if (errors.truncated) {
        std::longjmp(errors.jump, 1);
    }
}

// Called by libjpeg between rows of blocks as it reads, scan after scan.
struct JpegProgress {
    jpeg_progress_mgr manager;
    const DecodeRequest* request = nullptr;
};

void on_jpeg_progress(j_common_ptr decoder) {
    const auto* progress = reinterpret_cast<JpegProgress*>(decoder->progress);
    if (progress->request->isCancelled()) {
        errors_of(decoder).cancelled = true;
        std::longjmp(errors_of(decoder).jump, 1);
    }
}

class JpegReader {
public:
    explicit JpegReader(const DecodeRequest* request) {
        decoder.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = on_jpeg_error;
        errors.manager.emit_message = on_jpeg_message;
        progress.manager.progress_monitor = on_jpeg_progress;
        progress.request = request;
    }
    // Safe on a decoder that was never created, or whose creation failed: it starts zeroed.
    ~JpegReader() { jpeg_destroy_decompress(&decoder); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    std::string failure() const {
        if (errors.cancelled) {
            return "cancelled";
        }
        if (errors.truncated || errors.reachedEnd) {
            return "truncated";
        }
        return "broken (" + std::string(errors.message) + ")";
    }

    jpeg_decompress_struct decoder{};
    JpegErrors errors{};
    JpegProgress progress{};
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

bool has_jpeg_signature(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
           static_cast<uint8_t>(bytes[1]) == 0xD8;
}

// The two steps below hold only trivially destructible locals, since a libjpeg error leaves them
// by longjmp.

bool read_jpeg_header(JpegReader* reader, std::string_view bytes) {
    if (setjmp(reader->errors.jump)) {
        return false;
    }
    jpeg_create_decompress(&reader->decoder);
    reader->decoder.progress = &reader->progress.manager;
    jpeg_mem_src(&reader->decoder, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&reader->decoder, TRUE);
    return true;
}

// Decodes into rows of 4 bytes a pixel, RGBA directly or CMYK turned into RGBA, up to the last
// row the image keeps.
bool read_jpeg_rows(JpegReader* reader, uint8_t* row, Image* image) {
    jpeg_decompress_struct* decoder = &reader->decoder;
    if (setjmp(reader->errors.jump)) {
        return false;
    }
    const bool four_colour = is_four_colour(decoder->jpeg_color_space);
    decoder->out_color_space = four_colour ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(decoder);
    if (decoder->output_width < image->width || decoder->output_height < image->height) {
        return false;
    }
    while (decoder->output_scanline < image->height) {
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

PictureSize read_jpeg_size(std::string_view bytes) {
    PictureSize size;
    if (!has_jpeg_signature(bytes)) {
        size.needsMoreBytes = bytes.size() < 2;
        size.failure = not_a_file_of("JPEG");
        return size;
    }
    const DecodeRequest request;
    JpegReader reader(&request);
    if (!read_jpeg_header(&reader, bytes)) {
        size.needsMoreBytes = reader.errors.reachedEnd;
        size.failure = reader.failure();
        return size;
    }
    const JDIMENSION width = reader.decoder.image_width;
    const JDIMENSION height = reader.decoder.image_height;
    if (!picture_size_allowed(width, height)) {
        size.failure = over_the_limits(width, height);
        return size;
    }
    size.width = static_cast<int>(width);
    size.height = static_cast<int>(height);
    return size;
}

DecodedPicture decode_jpeg(std::string_view bytes, const DecodeRequest& request) {
    if (!has_jpeg_signature(bytes)) {
        return {nullptr, not_a_file_of("JPEG")};
    }
    const int scan_limit = kit_settings().largest_jpeg_scan_count;
    if (count_jpeg_scans(bytes, scan_limit) > scan_limit) {
        return {nullptr, "more than " + std::to_string(scan_limit) + " scans"};
    }
    JpegReader reader(&request);
    if (!read_jpeg_header(&reader, bytes)) {
        return {nullptr, reader.failure()};
    }
    const JDIMENSION width = reader.decoder.image_width;
    const JDIMENSION height = reader.decoder.image_height;
    if (!picture_size_allowed(width, height)) {
        return {nullptr, over_the_limits(width, height)};
    }
    const auto kept_width = static_cast<uint16_t>(std::min<JDIMENSION>(width, request.largest_width));
    const auto kept_height = static_cast<uint16_t>(std::min<JDIMENSION>(height, request.largest_height));
    ImageHandle image(new Image(kept_width, kept_height, request.format));
    std::vector<uint8_t> row(static_cast<std::size_t>(width) * 4);
    if (!read_jpeg_rows(&reader, row.data(), image.get())) {
        return {nullptr, reader.failure()};
    }
    return {std::move(image), {}};
}
