#include "platform/decode/gif_decoder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gif_lib.h>

#include "platform/decode/picture_limits.h"
#include "platform/decode/picture_rows.h"

namespace {

// Lets unique_ptr close the giflib handle on every return path. A deleter cannot report a failure,
// so the error code is dropped.
struct GifClose {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifClose>;

// The file's bytes as giflib asks for them; running out is a truncated file.
int read_from_input(GifFileType* gif, GifByteType* data, int length) {
    // UserData is the pointer handed to DGifOpen, so the input must outlive the handle.
    auto* input = static_cast<PictureInput*>(gif->UserData);
    // A negative length would turn into a huge size_t, hence the floor of 0. Returning fewer bytes
    // than asked makes giflib fail the read.
    return static_cast<int>(input->read(data, static_cast<std::size_t>(std::max(length, 0))));
}

// The file opened on its input, its header read; null with the failure where it cannot be, or
// its screen is over the limits.
GifHandle open_gif(PictureInput& input, Refusal& failure) {
    if (!has_gif_signature(input.start(gif_signature_size))) {
        failure = not_a_file_of("GIF");
        return nullptr;
    }
    int error = 0;
    GifHandle gif(DGifOpen(&input, read_from_input, &error));
    if (!gif) {
        // giflib reports a short read as an error of its own, so the input is asked first whether
        // the data ran out.
        failure = input.ranOut()
                      ? truncated()
                      : Refusal{Fault::broken, "broken (" + std::string(GifErrorString(error)) + ")"};
        return nullptr;
    }
    // giflib keeps sizes as signed ints; a negative one would become enormous as uint64_t, so it
    // counts as 0.
    const auto width = static_cast<uint64_t>(std::max(gif->SWidth, 0));
    const auto height = static_cast<uint64_t>(std::max(gif->SHeight, 0));
    if (!picture_size_allowed(width, height)) {
        failure = over_the_limits(width, height);
        return nullptr;
    }
    return gif;
}

using Rgba = std::array<uint8_t, 4>;
using Palette = std::array<Rgba, 256>;

// The frame's colours: its own table, else the screen's, else a grey ramp. Indexes past the
// table are black.
Palette palette_for(const GifFileType& gif) {
    // All 256 entries are filled, so any one-byte pixel index can be looked up without a range
    // check.
    Palette palette;
    const ColorMapObject* table = gif.Image.ColorMap != nullptr ? gif.Image.ColorMap : gif.SColorMap;
    const int count = table != nullptr ? std::clamp(table->ColorCount, 0, 256) : 0;
    for (int index = 0; index < 256; ++index) {
        if (table == nullptr) {
            palette[index] = {static_cast<uint8_t>(index), static_cast<uint8_t>(index),
                              static_cast<uint8_t>(index), 0xFF};
        } else if (index < count) {
            const GifColorType& colour = table->Colors[index];
            palette[index] = {colour.Red, colour.Green, colour.Blue, 0xFF};
        } else {
            palette[index] = {0, 0, 0, 0xFF};
        }
    }
    return palette;
}

// The order in which the rows of an interlaced frame arrive: in four passes.
std::vector<int> interlaced_row_order(int height) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(std::max(height, 0)));
    constexpr int first_row[] = {0, 4, 2, 1};
    constexpr int row_step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = first_row[pass]; y < height; y += row_step[pass]) {
            order.push_back(y);
        }
    }
    return order;
}

// Reads one extension; a graphic control block sets the transparent colour index.
bool read_extension(GifFileType* gif, int* transparent_index) {
    int code = 0;
    GifByteType* data = nullptr;
    if (DGifGetExtension(gif, &code, &data) == GIF_ERROR) {
        return false;
    }
    // The first data byte is the block's length and the fields follow it, which is how giflib
    // wants them passed. A later control block replaces the index of an earlier one, also when it
    // names no transparent colour.
    GraphicsControlBlock control;
    if (code == GRAPHICS_EXT_FUNC_CODE && data != nullptr &&
        DGifExtensionToGCB(data[0], data + 1, &control) == GIF_OK) {
        *transparent_index = control.TransparentColor;
    }
    // The remaining sub-blocks have to be read until giflib gives null, or the next record would
    // be looked for in the middle of this extension.
    while (data != nullptr) {
        if (DGifGetExtensionNext(gif, &data) == GIF_ERROR) {
            return false;
        }
    }
    return true;
}

// Reads up to the first frame's descriptor; false where the file ends or breaks before it, or
// holds no frame.
bool reach_first_frame(GifFileType* gif, int* transparent_index) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    do {
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
            return false;
        }
        if (record == EXTENSION_RECORD_TYPE && !read_extension(gif, transparent_index)) {
            return false;
        }
    } while (record == EXTENSION_RECORD_TYPE);
    // A file that ends properly without an image stops at its terminator record and answers false
    // with no giflib error set, which read_failure relies on.
    return record == IMAGE_DESC_RECORD_TYPE;
}

// The first frame's pixels as it paints them onto the screen: its palette, its transparent
// index and the columns of it on the screen.
struct FramePaint {
    FramePaint(const GifFileType& gif, int transparent_index, int screen_width)
        : frame(gif.Image),
          palette(palette_for(gif)),
          transparent_index(transparent_index),
          first_column(std::max(0, -frame.Left)),
          end_column(std::min(frame.Width, screen_width - frame.Left)),
          indexes(static_cast<std::size_t>(std::max(frame.Width, 0))) {}

    // Reads the frame's next row of indexes.
    bool readRow(GifFileType* gif) { return DGifGetLine(gif, indexes.data(), frame.Width) != GIF_ERROR; }
    // Paints the row read last onto a screen row.
    void paint(uint8_t* line) const {
        for (int column = first_column; column < end_column; ++column) {
            const int index = indexes[static_cast<std::size_t>(column)];
            if (index != transparent_index) {
                std::copy(palette[index].begin(), palette[index].end(),
                          line + static_cast<std::size_t>(frame.Left + column) * 4);
            }
        }
    }

    const GifImageDesc frame;
    const Palette palette;
    const int transparent_index;
    const int first_column;
    const int end_column;
    std::vector<GifPixelType> indexes;
};

enum class FramePainted { whole, failed, cancelled };

// Paints an interlaced first frame, whose rows come in passes, onto a transparent 8-bit RGBA
// screen cut to it, reading the frame whole, and then stores the screen in rows.
FramePainted paint_interlaced(GifFileType* gif, FramePaint& paint, const DecodeRequest& request, int width,
                              int height, PictureRows* rows) {
    const GifImageDesc& frame = paint.frame;
    std::vector<uint8_t> screen(static_cast<std::size_t>(width) * height * 4);
    for (const int row : interlaced_row_order(frame.Height)) {
        const int y = frame.Top + row;
        if (request.isCancelled()) {
            return FramePainted::cancelled;
        }
        if (!paint.readRow(gif)) {
            return FramePainted::failed;
        }
        if (y >= 0 && y < height) {
            paint.paint(screen.data() + static_cast<std::size_t>(y) * width * 4);
        }
    }
    for (int y = 0; y < height; ++y) {
        rows->store(y, screen.data() + static_cast<std::size_t>(y) * width * 4);
    }
    return FramePainted::whole;
}

// Paints a plain first frame, whose rows come top down, one screen row at a time: each row is
// stored once painted, those above and below the frame transparent, and reading stops below the
// screen.
FramePainted paint_row_by_row(GifFileType* gif, FramePaint& paint, const DecodeRequest& request, int width,
                              int height, PictureRows* rows) {
    const GifImageDesc& frame = paint.frame;
    std::vector<uint8_t> line(static_cast<std::size_t>(width) * 4);
    int stored = 0;
    const auto store_transparent_rows_to = [&](int end) {
        std::fill(line.begin(), line.end(), uint8_t{0});
        for (; stored < end; ++stored) {
            rows->store(stored, line.data());
        }
    };
    for (int row = 0; row < frame.Height && frame.Top + row < height; ++row) {
        const int y = frame.Top + row;
        if (request.isCancelled()) {
            return FramePainted::cancelled;
        }
        if (!paint.readRow(gif)) {
            return FramePainted::failed;
        }
        if (y >= 0) {
            store_transparent_rows_to(y);
            paint.paint(line.data());
            rows->store(stored++, line.data());
        }
    }
    store_transparent_rows_to(height);
    return FramePainted::whole;
}

// The order matters: running out of data also leaves a giflib error behind, so truncation is
// tested before it. With neither, the records ended before any image.
Refusal read_failure(const GifFileType& gif, const PictureInput& input) {
    if (input.ranOut()) {
        return truncated();
    }
    if (gif.Error != 0) {
        return {Fault::broken, "broken (" + std::string(GifErrorString(gif.Error)) + ")"};
    }
    return {Fault::noPicture, "no picture in the file"};
}

}  // namespace

bool has_gif_signature(std::string_view start) {
    return start.starts_with("GIF87a") || start.starts_with("GIF89a");
}

PictureSize read_gif_size(PictureInput& input) {
    PictureSize size;
    const GifHandle gif = open_gif(input, size.failure);
    if (!gif) {
        return size;
    }
    size.width = gif->SWidth;
    size.height = gif->SHeight;
    // As decode_gif scales the first frame's rows as they arrive.
    int transparent_index = NO_TRANSPARENT_COLOR;
    size.rowsInOrder = reach_first_frame(gif.get(), &transparent_index) &&
                       DGifGetImageDesc(gif.get()) != GIF_ERROR && !gif->Image.Interlace;
    return size;
}

DecodedPicture decode_gif(PictureInput& input, const DecodeRequest& request) {
    Refusal failure;
    const GifHandle gif = open_gif(input, failure);
    if (!gif) {
        return {nullptr, failure};
    }
    int transparent_index = NO_TRANSPARENT_COLOR;
    if (!reach_first_frame(gif.get(), &transparent_index)) {
        return {nullptr, read_failure(*gif, input)};
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
        return {nullptr, read_failure(*gif, input)};
    }
    const GifImageDesc& frame = gif->Image;
    if (!picture_size_allowed(static_cast<uint64_t>(std::max(frame.Width, 0)),
                              static_cast<uint64_t>(std::max(frame.Height, 0)))) {
        return {nullptr, over_the_limits(static_cast<uint64_t>(std::max(frame.Width, 0)),
                                         static_cast<uint64_t>(std::max(frame.Height, 0)))};
    }
    const int width = std::min(gif->SWidth, request.largest_width);
    const int height = std::min(gif->SHeight, request.largest_height);
    const bool in_order = !frame.Interlace && width == gif->SWidth && height == gif->SHeight;
    PictureRows rows(width, height, request, in_order);
    FramePaint paint(*gif, transparent_index, width);
    const FramePainted painted = frame.Interlace
                                     ? paint_interlaced(gif.get(), paint, request, width, height, &rows)
                                     : paint_row_by_row(gif.get(), paint, request, width, height, &rows);
    switch (painted) {
        case FramePainted::whole:
            return rows.finish();
        case FramePainted::failed:
            return {nullptr, read_failure(*gif, input)};
        case FramePainted::cancelled:
            return {nullptr, cancelled()};
    }
    return {nullptr, read_failure(*gif, input)};
}
