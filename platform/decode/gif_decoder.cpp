/*
 * Reads a GIF through giflib, either its screen size alone or its first frame as an image. Both
 * ways in start at open_gif, which checks the signature and the screen's size before anything is
 * allocated for pixels. Decoding then walks the records to the first image descriptor, noting the
 * transparent index on the way, paints that frame onto an RGBA buffer and copies the buffer row by
 * row into the image. giflib reads the stream strictly forward, so these steps only work in this
 * order.
 */
#include "platform/decode/gif_decoder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gif_lib.h>

#include "platform/decode/picture_limits.h"
#include "platform/raster/pixel_format.h"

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

// The order in which the rows of a frame arrive: interlaced frames come in four passes.
std::vector<int> row_order(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) {
            order.push_back(y);
        }
        return order;
    }
    // For a height of 10 the passes give rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and
    // 9.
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

// The screen the first frame is painted on: transparent 8-bit RGBA of the size kept.
struct GifScreen {
    int width;
    int height;
    std::vector<uint8_t> rgba;
};

// A failed paint covers both truncated and broken data; read_failure tells them apart afterwards.
enum class FramePainted { whole, failed, overLimits, cancelled };

// Paints the first frame onto the screen, cut to it. Rows of a plain frame come top down, so
// reading stops below the screen; an interlaced frame is read whole.
FramePainted paint_first_frame(GifFileType* gif, int transparent_index, const DecodeRequest& request,
                               GifScreen* screen) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        return FramePainted::failed;
    }
    const GifImageDesc frame = gif->Image;
    // The frame has a size of its own, which may exceed the screen's, and the row buffer below is
    // allocated from it.
    if (!picture_size_allowed(static_cast<uint64_t>(std::max(frame.Width, 0)),
                              static_cast<uint64_t>(std::max(frame.Height, 0)))) {
        return FramePainted::overLimits;
    }
    const Palette palette = palette_for(*gif);
    // The range of frame columns that land on the screen. With Left 90, Width 20 and a screen 100
    // wide, columns 0 to 9 are painted at 90 to 99. A frame wholly to the right gives an end of 0
    // or less, so nothing is written.
    const int first_column = std::max(0, -frame.Left);
    const int end_column = std::min(frame.Width, screen->width - frame.Left);
    std::vector<GifPixelType> indexes(static_cast<std::size_t>(frame.Width));
    for (const int row : row_order(frame.Height, frame.Interlace)) {
        const int y = frame.Top + row;
        if (!frame.Interlace && y >= screen->height) {
            break;
        }
        if (request.isCancelled()) {
            return FramePainted::cancelled;
        }
        if (DGifGetLine(gif, indexes.data(), frame.Width) == GIF_ERROR) {
            return FramePainted::failed;
        }
        // The check comes after the read because the compressed rows follow one another: a row off
        // the screen must still be decoded to reach the next.
        if (y < 0 || y >= screen->height) {
            continue;
        }
        uint8_t* line = screen->rgba.data() + static_cast<std::size_t>(y) * screen->width * 4;
        for (int column = first_column; column < end_column; ++column) {
            const int index = indexes[static_cast<std::size_t>(column)];
            // Indexes run from 0 to 255, so NO_TRANSPARENT_COLOR, which is -1, matches none and
            // every pixel is painted.
            if (index != transparent_index) {
                std::copy(palette[index].begin(), palette[index].end(),
                          line + static_cast<std::size_t>(frame.Left + column) * 4);
            }
        }
    }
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

// Gives the full screen size, not cut to any request, and reads no frame.
PictureSize read_gif_size(PictureInput& input) {
    PictureSize size;
    const GifHandle gif = open_gif(input, size.failure);
    if (!gif) {
        return size;
    }
    size.width = gif->SWidth;
    size.height = gif->SHeight;
    return size;
}

// Each stage that fails returns a null image with its reason; the handle closes itself.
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
    // A screen larger than the request keeps its top left part and is not scaled: 800 x 600 with a
    // largest size of 480 x 272 keeps 480 x 272.
    GifScreen screen{
        std::min(gif->SWidth, request.largest_width), std::min(gif->SHeight, request.largest_height), {}};
    // New bytes are zero, so alpha starts at 0 and whatever the frame leaves alone stays
    // transparent. The cast comes first so that the product is computed in size_t rather than int.
    screen.rgba.resize(static_cast<std::size_t>(screen.width) * screen.height * 4);
    switch (paint_first_frame(gif.get(), transparent_index, request, &screen)) {
        case FramePainted::whole:
            break;
        case FramePainted::failed:
            return {nullptr, read_failure(*gif, input)};
        case FramePainted::overLimits:
            // gif->Image still holds the descriptor that was refused, so the message gives the
            // frame's size, not the screen's.
            return {nullptr, over_the_limits(static_cast<uint64_t>(std::max(gif->Image.Width, 0)),
                                             static_cast<uint64_t>(std::max(gif->Image.Height, 0)))};
        case FramePainted::cancelled:
            return {nullptr, cancelled()};
    }
    // Made only after the frame is painted, so a failed or cancelled decode never allocates the
    // image.
    ImageHandle image(
        new Image(static_cast<uint16_t>(screen.width), static_cast<uint16_t>(screen.height), request.format));
    for (int y = 0; y < screen.height; ++y) {
        store_rgba_row(*image, y, screen.rgba.data() + static_cast<std::size_t>(y) * screen.width * 4);
    }
    return {std::move(image), {}};
}
