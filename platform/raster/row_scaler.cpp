#include "platform/raster/row_scaler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <pixman.h>

#include "platform/raster/image_pixels.h"
#include "platform/raster/pixel_format.h"
#include "platform/raster/scale_filter.h"

namespace {

// Destination rows scaled together at most, as far as the band allows: fewer calls into pixman
// for a band a little taller than one row's filter.
constexpr int rows_scaled_together = 16;
// Rows kept past either end of what the filter reads, against rounding in pixman's transform.
constexpr int row_margin = 2;

// The quotient rounded down, for a positive divisor.
int64_t floor_division(int64_t dividend, int64_t divisor) {
    return dividend >= 0 ? dividend / divisor : -((-dividend + divisor - 1) / divisor);
}

// The rows a band holds: what one run of destination rows reads, or the whole picture.
int band_rows(int height, int copy_height, int filter_rows) {
    return std::min(height, filter_rows + 2 * row_margin + (height / copy_height + 1) * rows_scaled_together);
}

// Whether a copy of that size is made row by row: one smaller than the picture, within the
// sides a scaled copy may have.
bool scales_row_by_row(int width, int height, int source_format, int copy_width, int copy_height,
                       int copy_format) {
    const bool smaller =
        copy_width <= width && copy_height <= height && (copy_width < width || copy_height < height);
    return smaller && copy_width > 0 && copy_height > 0 && is_pixel_format(source_format) &&
           is_pixel_format(copy_format) && copy_width <= largest_scaled_side &&
           copy_height <= largest_scaled_side;
}

}  // namespace

struct RowScaler::Band {
    Band(int width, int height, int sourceFormat, int copyWidth, int copyHeight, int copyFormat)
        : width(width),
          height(height),
          copyWidth(copyWidth),
          copyHeight(copyHeight),
          scaling(static_cast<double>(width) / copyWidth, static_cast<double>(height) / copyHeight),
          filterRows(scaling.filterRows()),
          rows(static_cast<uint16_t>(width), static_cast<uint16_t>(band_rows(height, copyHeight, filterRows)),
               sourceFormat),
          copy(new Image(static_cast<uint16_t>(copyWidth), static_cast<uint16_t>(copyHeight), copyFormat)) {}

    // The first picture row that destination row y reads, and the one past its last: pixman
    // reads filterRows rows around the row its transform gives for the row's centre,
    // height / copyHeight x (y + 1/2), here in whole numbers.
    int firstRead(int y) const {
        const int64_t first = floor_division(
            int64_t{height} * (2 * y + 1) - int64_t{filterRows - 1} * copyHeight, int64_t{2} * copyHeight);
        return static_cast<int>(std::clamp<int64_t>(first - row_margin, 0, height));
    }
    int endRead(int y) const { return std::min(firstRead(y) + filterRows + 2 * row_margin + 1, height); }

    // Once the band is full, the destination rows it allows are scaled and the rows no later one
    // reads make room.
    void add(const uint8_t* rgba) {
        if (held == rows.height) {
            failed = failed || !scaleReady();
            dropRowsRead();
        }
        store_rgba_row(rows, held, rgba);
        ++held;
        ++arrived;
    }

    ImageHandle finish() {
        if (arrived < height || failed || !scaleReady() || nextRow < copyHeight) {
            return nullptr;
        }
        return std::move(copy);
    }

    // Scales every destination row whose rows have all arrived.
    bool scaleReady() {
        int end = nextRow;
        while (end < copyHeight && endRead(end) <= arrived) {
            ++end;
        }
        if (end == nextRow) {
            return true;
        }
        const bool scaled = scale(nextRow, end);
        nextRow = end;
        return scaled;
    }

    // Destination rows [first, end) from the band, with the transform of the whole picture moved
    // up by the band's first row.
    bool scale(int first, int end) {
        const PixmanImageHandle reader(
            pixman_image_create_bits(pixman_image_get_format(rows.pixels->picture.get()), width, held,
                                     rows.pixels->bits(), rows.pixels->stride));
        if (!reader || !scaling.apply(reader.get(), bandStart)) {
            return false;
        }
        composite_scaled_rows(reader.get(), *copy, first, end - first);
        return true;
    }

    // Drops the rows above the first that the next destination row reads.
    void dropRowsRead() {
        const int dropped = std::clamp(firstRead(nextRow) - bandStart, 0, held);
        std::vector<uint8_t>& bytes = rows.pixels->bytes;
        const std::size_t stride = static_cast<std::size_t>(rows.pixels->stride);
        std::memmove(bytes.data(), bytes.data() + dropped * stride, (held - dropped) * stride);
        bandStart += dropped;
        held -= dropped;
    }

    const int width;
    const int height;
    const int copyWidth;
    const int copyHeight;
    const CopyScaling scaling;
    const int filterRows;
    Image rows;         // the band, in the format the picture is stored in
    int bandStart = 0;  // the picture row the band's first row holds
    int held = 0;       // rows in the band
    int arrived = 0;    // picture rows added so far
    int nextRow = 0;    // the first destination row not scaled yet
    bool failed = false;
    ImageHandle copy;
};

std::unique_ptr<RowScaler> RowScaler::make(int width, int height, int source_format, int copy_width,
                                           int copy_height, int copy_format) {
    if (!scales_row_by_row(width, height, source_format, copy_width, copy_height, copy_format)) {
        return nullptr;
    }
    auto band = std::make_unique<Band>(width, height, source_format, copy_width, copy_height, copy_format);
    if (!band->scaling.valid()) {
        return nullptr;
    }
    return std::unique_ptr<RowScaler>(new RowScaler(std::move(band)));
}

int RowScaler::bandHeight(int width, int height, int source_format, int copy_width, int copy_height,
                          int copy_format) {
    if (!scales_row_by_row(width, height, source_format, copy_width, copy_height, copy_format)) {
        return 0;
    }
    const CopyScaling scaling(static_cast<double>(width) / copy_width,
                              static_cast<double>(height) / copy_height);
    return scaling.valid() ? band_rows(height, copy_height, scaling.filterRows()) : 0;
}

RowScaler::RowScaler(std::unique_ptr<Band> band) : band(std::move(band)) {}

RowScaler::~RowScaler() = default;

void RowScaler::add(const uint8_t* rgba) {
    band->add(rgba);
}

ImageHandle RowScaler::finish() {
    return band->finish();
}
