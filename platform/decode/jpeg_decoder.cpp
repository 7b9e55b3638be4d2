#include "platform/decode/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <optional>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/decode/picture_limits.h"
#include "platform/decode/picture_rows.h"
#include "platform/kit_settings.h"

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
    // The scans reached would take more work than the limit allows.
    bool overWork = false;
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
    // The pixels all scans together may decode (kit settings).
    uint64_t largestScanWork = 0;
};

// The work of the scans reached so far: each decodes over the whole picture.
uint64_t scan_work(const jpeg_decompress_struct& decoder) {
    return static_cast<uint64_t>(std::max(decoder.input_scan_number, 0)) * decoder.image_width *
           decoder.image_height;
}

void on_jpeg_progress(j_common_ptr decoder) {
    const auto* progress = reinterpret_cast<JpegProgress*>(decoder->progress);
    JpegErrors& errors = errors_of(decoder);
    if (progress->request->isCancelled()) {
        errors.cancelled = true;
        std::longjmp(errors.jump, 1);
    }
    if (scan_work(*reinterpret_cast<j_decompress_ptr>(decoder)) > progress->largestScanWork) {
        errors.overWork = true;
        std::longjmp(errors.jump, 1);
    }
}

// libjpeg's source of bytes on the picture's input, read a buffer at a time as libjpeg asks.
// Where the data ends, an end marker stands in for the rest and libjpeg is warned, as its own
// sources do, so that the error handlers above tell a missing marker from missing data.
struct JpegSource {
    static constexpr std::size_t buffer_size = 64 * 1024;

    jpeg_source_mgr manager{};
    PictureInput* input = nullptr;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(buffer_size);
};

JpegSource& source_of(j_decompress_ptr decoder) {
    return *reinterpret_cast<JpegSource*>(decoder->src);
}

void start_source(j_decompress_ptr) {}

boolean fill_source(j_decompress_ptr decoder) {
    JpegSource& source = source_of(decoder);
    std::size_t count = source.input->read(source.buffer.data(), source.buffer.size());
    if (count == 0) {
        WARNMS(decoder, JWRN_JPEG_EOF);
        source.buffer[0] = 0xFF;
        source.buffer[1] = JPEG_EOI;
        count = 2;
    }
    source.manager.next_input_byte = source.buffer.data();
    source.manager.bytes_in_buffer = count;
    return TRUE;
}

void skip_source(j_decompress_ptr decoder, long count) {
    if (count <= 0) {
        return;
    }
    JpegSource& source = source_of(decoder);
    auto left = static_cast<uint64_t>(count);
    if (left <= source.manager.bytes_in_buffer) {
        source.manager.next_input_byte += left;
        source.manager.bytes_in_buffer -= static_cast<std::size_t>(left);
        return;
    }
    left -= source.manager.bytes_in_buffer;
    source.manager.bytes_in_buffer = 0;
    source.input->skip(left);
}

void end_source(j_decompress_ptr) {}

class JpegReader {
public:
    JpegReader(PictureInput& input, const DecodeRequest* request) {
        decoder.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = on_jpeg_error;
        errors.manager.emit_message = on_jpeg_message;
        progress.manager.progress_monitor = on_jpeg_progress;
        progress.request = request;
        progress.largestScanWork = kit_settings().largest_jpeg_scan_work;
        source.input = &input;
        source.manager.init_source = start_source;
        source.manager.fill_input_buffer = fill_source;
        source.manager.skip_input_data = skip_source;
        source.manager.resync_to_restart = jpeg_resync_to_restart;
        source.manager.term_source = end_source;
    }
    // Safe on a decoder that was never created, or whose creation failed: it starts zeroed.
    ~JpegReader() { jpeg_destroy_decompress(&decoder); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    Refusal failure() const {
        if (errors.cancelled) {
            return cancelled();
        }
        if (errors.overWork) {
            return {Fault::overDecodingWork, std::to_string(decoder.input_scan_number) + " scans of " +
                                                 std::to_string(decoder.image_width) + " x " +
                                                 std::to_string(decoder.image_height) +
                                                 " pixels, over the decoding work limit"};
        }
        if (errors.truncated || errors.reachedEnd) {
            return truncated();
        }
        return {Fault::broken, "broken (" + std::string(errors.message) + ")"};
    }

    jpeg_decompress_struct decoder{};
    JpegErrors errors{};
    JpegProgress progress{};
    JpegSource source;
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

// The steps below hold only trivially destructible locals, since a libjpeg error leaves them
// by longjmp.

bool read_jpeg_header(JpegReader* reader) {
    if (setjmp(reader->errors.jump)) {
        return false;
    }
    jpeg_create_decompress(&reader->decoder);
    reader->decoder.progress = &reader->progress.manager;
    reader->decoder.src = &reader->source.manager;
    jpeg_read_header(&reader->decoder, TRUE);
    return true;
}

// Whether the file's rows come top down once each as it is decoded: not a progressive file, nor
// one of several scans.
bool has_rows_in_order(JpegReader* reader) {
    if (setjmp(reader->errors.jump)) {
        return false;
    }
    return !jpeg_has_multiple_scans(&reader->decoder);
}

// Decodes into rows of 4 bytes a pixel, RGBA directly or CMYK turned into RGBA, up to the last
// row the image keeps. The image is made once libjpeg has read every scan of a progressive file,
// so that a file refused on the way never holds its pixels.
bool read_jpeg_rows(JpegReader* reader, const DecodeRequest& request, std::vector<uint8_t>* row,
                    std::optional<PictureRows>* picture_rows) {
    jpeg_decompress_struct* decoder = &reader->decoder;
    if (setjmp(reader->errors.jump)) {
        return false;
    }
    const bool four_colour = is_four_colour(decoder->jpeg_color_space);
    decoder->out_color_space = four_colour ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(decoder);
    const auto kept_width =
        static_cast<uint16_t>(std::min<JDIMENSION>(decoder->image_width, request.largest_width));
    const auto kept_height =
        static_cast<uint16_t>(std::min<JDIMENSION>(decoder->image_height, request.largest_height));
    if (decoder->output_width < kept_width || decoder->output_height < kept_height) {
        return false;
    }
    // A progressive file's rows come only once every scan is read: it has been held whole.
    const bool in_order = !jpeg_has_multiple_scans(decoder) &&
                          JDIMENSION{kept_width} == decoder->image_width &&
                          JDIMENSION{kept_height} == decoder->image_height;
    picture_rows->emplace(kept_width, kept_height, request, in_order);
    row->resize(static_cast<std::size_t>(decoder->output_width) * 4);
    while (decoder->output_scanline < kept_height) {
        const int y = static_cast<int>(decoder->output_scanline);
        JSAMPROW rows[] = {row->data()};
        if (jpeg_read_scanlines(decoder, rows, 1) != 1) {
            return false;
        }
        if (four_colour) {
            cmyk_to_rgba(row->data(), decoder->output_width, decoder->saw_Adobe_marker);
        }
        (*picture_rows)->store(y, row->data());
    }
    return true;
}

}  // namespace

bool has_jpeg_signature(std::string_view start) {
    return start.size() >= jpeg_signature_size && static_cast<uint8_t>(start[0]) == 0xFF &&
           static_cast<uint8_t>(start[1]) == 0xD8;
}

PictureSize read_jpeg_size(PictureInput& input) {
    PictureSize size;
    if (!has_jpeg_signature(input.start(jpeg_signature_size))) {
        size.failure = not_a_file_of("JPEG");
        return size;
    }
    const DecodeRequest request;
    JpegReader reader(input, &request);
    if (!read_jpeg_header(&reader)) {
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
    size.rowsInOrder = has_rows_in_order(&reader);
    return size;
}

DecodedPicture decode_jpeg(PictureInput& input, const DecodeRequest& request) {
    if (!has_jpeg_signature(input.start(jpeg_signature_size))) {
        return {nullptr, not_a_file_of("JPEG")};
    }
    JpegReader reader(input, &request);
    if (!read_jpeg_header(&reader)) {
        return {nullptr, reader.failure()};
    }
    const JDIMENSION width = reader.decoder.image_width;
    const JDIMENSION height = reader.decoder.image_height;
    if (!picture_size_allowed(width, height)) {
        return {nullptr, over_the_limits(width, height)};
    }
    std::optional<PictureRows> rows;
    std::vector<uint8_t> row;
    if (!read_jpeg_rows(&reader, request, &row, &rows)) {
        return {nullptr, reader.failure()};
    }
    return rows->finish();
}
