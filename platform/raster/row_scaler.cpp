#include "platform/raster/row_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

}  // namespace

struct RowScaler::Band {
    Band(int width, int height, int sourceFormat, int copyWidth, int copyHeight, int copyFormat,
         int filterRows)
        : width(width),
          height(height),
          copyWidth(copyWidth),
          copyHeight(copyHeight),
          scaleX(static_cast<double>(width) / copyWidth),
          scaleY(static_cast<double>(height) / copyHeight),
          filterRows(filterRows),
          rows(static_cast<uint16_t>(width),
               static_cast<uint16_t>(std::min(
                   height,
                   filterRows + 2 * row_margin + static_cast<int>(std::ceil(scaleY)) * rows_scaled_together)),
               sourceFormat),
          copy(new Image(static_cast<uint16_t>(copyWidth), static_cast<uint16_t>(copyHeight), copyFormat)) {}

    // The first picture row that destination row y reads, and the one past its last: pixman
    // reads filterRows rows around the row its transform gives for the row's centre.
    int firstRead(int y) const {
        const double centre = scaleY * (y + 0.5) - (filterRows - 1) / 2.0;
        return std::clamp(static_cast<int>(std::floor(centre)) - row_margin, 0, height);
    }
    int endRead(int y) const { return std::min(firstRead(y) + filterRows + 2 * row_margin + 1, height); }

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
        if (!reader || !set_scaling(reader.get(), scaleX, scaleY, bandStart)) {
            return false;
        }
        const int count = end - first;
        if (copy->format == pixel_format_8888) {
            pixman_image_composite32(PIXMAN_OP_SRC, reader.get(), nullptr, copy->pixels->picture.get(), 0,
                                     first, 0, 0, 0, first, copyWidth, count);
            return true;
        }
        // The other formats hold less than a scaled pixel: scale at full depth, then convert.
        const Image scaled(static_cast<uint16_t>(copyWidth), static_cast<uint16_t>(count), pixel_format_8888);
        pixman_image_composite32(PIXMAN_OP_SRC, reader.get(), nullptr, scaled.pixels->picture.get(), 0, first,
                                 0, 0, 0, 0, copyWidth, count);
        store_scaled_rows(scaled, *copy, first);
        return true;
    }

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
    const double scaleX;
    const double scaleY;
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
    const bool smaller =
        copy_width <= width && copy_height <= height && (copy_width < width || copy_height < height);
    if (!smaller || copy_width <= 0 || copy_height <= 0 || !is_pixel_format(source_format) ||
        !is_pixel_format(copy_format) || copy_width > largest_scaled_side ||
        copy_height > largest_scaled_side) {
        return nullptr;
    }
    const ScaleFilter filter =
        scale_filter(static_cast<double>(width) / copy_width, static_cast<double>(height) / copy_height);
    if (!filter.values) {
        return nullptr;
    }
    return std::unique_ptr<RowScaler>(new RowScaler(std::make_unique<Band>(
        width, height, source_format, copy_width, copy_height, copy_format, filter.rows())));
}

RowScaler::RowScaler(std::unique_ptr<Band> band) : band(std::move(band)) {}

RowScaler::~RowScaler() = default;

void RowScaler::add(const uint8_t* rgba) {
    band->add(rgba);
}

ImageHandle RowScaler::finish() {
    return band->finish();
}
