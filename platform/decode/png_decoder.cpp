#include "platform/decode/png_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <utility>
#include <vector>

#include <png.h>

#include "platform/decode/picture_limits.h"
#include "platform/decode/picture_rows.h"
#include "platform/decode/png_errors.h"

namespace {

// Chunks that decoding the pixels never reads, skipped unread. libpng would hold the whole of
// each in memory, and for a text chunk past its own limit it only warns and then allocates the
// length the file claims, up to 2 GB.
constexpr png_byte unused_chunks[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0pCAL\0sCAL";

constexpr std::size_t signature_size = png_signature_size;

// The file's bytes as libpng asks for them; running out is a truncated file.
void read_from_input(png_structp png, png_bytep data, png_size_t length) {
    auto* input = static_cast<PictureInput*>(png_get_io_ptr(png));
    if (input->read(data, length) < length) {
        png_error(png, "truncated");
    }
}

class PngReader {
public:
    explicit PngReader(PictureInput& input)
        : input(input),
          png(png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, on_png_error, on_png_warning)),
          info(png != nullptr ? png_create_info_struct(png) : nullptr) {
        if (png != nullptr) {
            png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unused_chunks,
                                        static_cast<int>(sizeof unused_chunks / 5));
            // The critical chunks' CRCs still refuse a damaged file; zlib's Adler-32 over the
            // inflated rows adds nothing to them, and no ancillary chunk is used. Some 5 % of a
            // large picture's decode (bench/png_decode_bench), with the same pixels.
            png_set_crc_action(png, PNG_CRC_DEFAULT, PNG_CRC_QUIET_USE);
            png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
            png_set_read_fn(png, &input, read_from_input);
        }
    }
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool valid() const { return info != nullptr; }
    // Why the step that failed failed, as a log line ends.
    Refusal failure() const {
        if (input.ranOut()) {
            return truncated();
        }
        return {Fault::broken, message.empty() ? "broken" : "broken (" + message + ")"};
    }

    PictureInput& input;
    std::string message;  // libpng's text for the error that stopped it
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

bool read_png_info(PngReader& reader, PngLayout* layout) {
    if (setjmp(png_jmpbuf(reader.png))) {
        return false;
    }
    png_read_info(reader.png, reader.info);
    layout->width = png_get_image_width(reader.png, reader.info);
    layout->height = png_get_image_height(reader.png, reader.info);
    return true;
}

// Asks libpng for 8-bit RGBA rows whatever the file holds.
bool ask_for_rgba_rows(PngReader& reader, PngLayout* layout) {
    if (setjmp(png_jmpbuf(reader.png))) {
        return false;
    }
    png_structp png = reader.png;
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    layout->passes = png_set_interlace_handling(png);
    png_read_update_info(png, reader.info);
    layout->row_bytes = png_get_rowbytes(png, reader.info);
    return true;
}

enum class RowsRead { all, failed, cancelled };

// An interlaced file fills its rows over several passes, so the rows kept need a whole row each
// in `kept`; every other row goes through `scratch`. The last pass ends with the last row kept.
RowsRead read_png_rows(PngReader& reader, const PngLayout& layout, const DecodeRequest& request,
                       png_uint_32 kept_rows, uint8_t* kept, uint8_t* scratch, PictureRows* rows) {
    if (setjmp(png_jmpbuf(reader.png))) {
        return RowsRead::failed;
    }
    const bool interlaced = layout.passes > 1;
    for (int pass = 0; pass < layout.passes; ++pass) {
        const bool last_pass = pass == layout.passes - 1;
        for (png_uint_32 y = 0; y < layout.height && !(last_pass && y >= kept_rows); ++y) {
            if (request.isCancelled()) {
                return RowsRead::cancelled;
            }
            uint8_t* row = interlaced && y < kept_rows ? kept + y * layout.row_bytes : scratch;
            png_read_row(reader.png, row, nullptr);
            if (last_pass) {
                rows->store(static_cast<int>(y), row);
            }
        }
    }
    return RowsRead::all;
}

uint32_t big_endian32(std::string_view bytes, std::size_t at) {
    uint32_t value = 0;
    for (std::size_t offset = at; offset < at + 4; ++offset) {
        value = value << 8 | static_cast<uint8_t>(bytes[offset]);
    }
    return value;
}

// Why the file's first bytes are refused: no PNG signature, or a size the IHDR chunk claims
// over the limits. libpng insists on IHDR right after the signature, and this tells the size
// before any more of the file is read.
Refusal header_refusal(PictureInput& input) {
    constexpr std::size_t width_at = signature_size + 8;
    const std::string_view start = input.start(width_at + 8);
    if (!has_png_signature(start)) {
        return not_a_file_of("PNG");
    }
    if (start.size() < width_at + 8 || start.substr(signature_size + 4, 4) != "IHDR") {
        return {};
    }
    const uint32_t width = big_endian32(start, width_at);
    const uint32_t height = big_endian32(start, width_at + 4);
    return picture_size_allowed(width, height) ? Refusal() : over_the_limits(width, height);
}

}  // namespace

bool has_png_signature(std::string_view start) {
    return start.size() >= signature_size &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(start.data()), 0, signature_size) == 0;
}

PictureSize read_png_size(PictureInput& input) {
    PictureSize size;
    size.failure = header_refusal(input);
    if (size.failure) {
        return size;
    }
    PngReader reader(input);
    PngLayout layout;
    if (!reader.valid() || !read_png_info(reader, &layout)) {
        size.failure = reader.failure();
        return size;
    }
    size.width = static_cast<int>(layout.width);
    size.height = static_cast<int>(layout.height);
    size.rowsInOrder = png_get_interlace_type(reader.png, reader.info) == PNG_INTERLACE_NONE;
    size.pngPixelBits =
        png_get_bit_depth(reader.png, reader.info) * png_get_channels(reader.png, reader.info);
    return size;
}

DecodedPicture decode_png(PictureInput& input, const DecodeRequest& request) {
    if (Refusal failure = header_refusal(input)) {
        return {nullptr, std::move(failure)};
    }
    PngReader reader(input);
    PngLayout layout;
    if (!reader.valid() || !read_png_info(reader, &layout)) {
        return {nullptr, reader.failure()};
    }
    if (!ask_for_rgba_rows(reader, &layout) ||
        layout.row_bytes != static_cast<std::size_t>(layout.width) * 4) {
        return {nullptr, reader.failure()};
    }
    const auto kept_width = static_cast<uint16_t>(std::min<png_uint_32>(layout.width, request.largest_width));
    const auto kept_height =
        static_cast<uint16_t>(std::min<png_uint_32>(layout.height, request.largest_height));
    // Only a whole picture read in one pass can be scaled as its rows arrive.
    const bool in_order = layout.passes == 1 && png_uint_32{kept_width} == layout.width &&
                          png_uint_32{kept_height} == layout.height;
    PictureRows rows(kept_width, kept_height, request, in_order);
    std::vector<uint8_t> kept(layout.passes > 1 ? layout.row_bytes * kept_height : 0);
    std::vector<uint8_t> scratch(layout.row_bytes);
    switch (read_png_rows(reader, layout, request, kept_height, kept.data(), scratch.data(), &rows)) {
        case RowsRead::all:
            return rows.finish();
        case RowsRead::cancelled:
            return {nullptr, cancelled()};
        case RowsRead::failed:
            break;
    }
    return {nullptr, reader.failure()};
}
