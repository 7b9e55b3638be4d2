#include "platform/decode/gif_decoder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <gif_lib.h>

#include "platform/decode/picture_limits.h"
#include "platform/raster/pixel_format.h"

namespace {

struct GifClose {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifClose>;

// The file opened with its header read; null where it cannot be, or its screen is over the limits.
GifHandle open_gif(const std::string& path) {
    int error = 0;
    GifHandle gif(DGifOpenFileName(path.c_str(), &error));
    if (gif && !picture_size_allowed(static_cast<uint64_t>(std::max(gif->SWidth, 0)),
                                     static_cast<uint64_t>(std::max(gif->SHeight, 0)))) {
        return nullptr;
    }
    return gif;
}

using Rgba = std::array<uint8_t, 4>;
using Palette = std::array<Rgba, 256>;

// The frame's colours: its own table, else the screen's, else a grey ramp. Indexes past the
// table are black.
Palette palette_for(const GifFileType& gif) {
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
    GraphicsControlBlock control;
    if (code == GRAPHICS_EXT_FUNC_CODE && data != nullptr &&
        DGifExtensionToGCB(data[0], data + 1, &control) == GIF_OK) {
        *transparent_index = control.TransparentColor;
    }
    while (data != nullptr) {
        if (DGifGetExtensionNext(gif, &data) == GIF_ERROR) {
            return false;
        }
    }
    return true;
}

// Reads up to the first frame's descriptor; false where the file ends or breaks before it.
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
    return record == IMAGE_DESC_RECORD_TYPE;
}

// Paints the first frame onto a transparent screen of 8-bit RGBA, cut to the screen.
bool paint_first_frame(GifFileType* gif, int transparent_index, std::vector<uint8_t>* screen) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        return false;
    }
    const GifImageDesc frame = gif->Image;
    if (!picture_size_allowed(static_cast<uint64_t>(std::max(frame.Width, 0)),
                              static_cast<uint64_t>(std::max(frame.Height, 0)))) {
        return false;
    }
    const Palette palette = palette_for(*gif);
    const int first_column = std::max(0, -frame.Left);
    const int end_column = std::min(frame.Width, gif->SWidth - frame.Left);
    std::vector<GifPixelType> indexes(static_cast<std::size_t>(frame.Width));
    for (const int row : row_order(frame.Height, frame.Interlace)) {
        if (DGifGetLine(gif, indexes.data(), frame.Width) == GIF_ERROR) {
            return false;
        }
        const int y = frame.Top + row;
        if (y < 0 || y >= gif->SHeight) {
            continue;
        }
        uint8_t* line = screen->data() + static_cast<std::size_t>(y) * gif->SWidth * 4;
        for (int column = first_column; column < end_column; ++column) {
            const int index = indexes[static_cast<std::size_t>(column)];
            if (index != transparent_index) {
                std::copy(palette[index].begin(), palette[index].end(),
                          line + static_cast<std::size_t>(frame.Left + column) * 4);
            }
        }
    }
    return true;
}

}  // namespace

bool read_gif_size(const std::string& path, int* width, int* height) {
    const GifHandle gif = open_gif(path);
    if (!gif) {
        return false;
    }
    *width = gif->SWidth;
    *height = gif->SHeight;
    return true;
}

ImageHandle decode_gif(const std::string& path, int format) {
    const GifHandle gif = open_gif(path);
    if (!gif) {
        return nullptr;
    }
    int transparent_index = NO_TRANSPARENT_COLOR;
    if (!reach_first_frame(gif.get(), &transparent_index)) {
        return nullptr;
    }
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    std::vector<uint8_t> screen(static_cast<std::size_t>(width) * height * 4);
    if (!paint_first_frame(gif.get(), transparent_index, &screen)) {
        return nullptr;
    }
    ImageHandle image(new Image(static_cast<uint16_t>(width), static_cast<uint16_t>(height), format));
    for (int y = 0; y < height; ++y) {
        store_rgba_row(*image, y, screen.data() + static_cast<std::size_t>(y) * width * 4);
    }
    return image;
}
