#pragma once
// The filter and transform behind every scaled copy, made whole or row by row: per axis, a box
// filter as wide as the source pixels that fall on one destination pixel when shrinking (area
// averaging), and a tent over the two nearest source pixels when enlarging (bilinear).

#include <cstdlib>
#include <memory>

#include <pixman.h>

struct Image;

// The longest side a scaled copy may have.
constexpr int largest_scaled_side = 4096;

struct FreeScaleFilter {
    void operator()(pixman_fixed_t* values) const { std::free(values); }
};

// The set-up of one scaled copy, made once for all the sources it is read from.
class CopyScaling {
public:
    // Source pixels per destination pixel on each axis.
    CopyScaling(double scale_x, double scale_y);

    // Whether pixman could make the filter.
    bool valid() const { return filter != nullptr || keepsItsSize; }
    // How many source rows the filter reads for one destination row.
    int filterRows() const { return filter ? pixman_fixed_to_int(filter.get()[1]) : 1; }
    // Sets the source up to be read at destination pixel centres, its edge pixels extending past
    // it. first_row: the row of the whole picture that the source's top row holds, for a band.
    bool apply(pixman_image_t* source, int first_row) const;

private:
    bool keepsItsSize;
    pixman_fixed_t scaleX;
    pixman_fixed_t scaleY;
    std::unique_ptr<pixman_fixed_t, FreeScaleFilter> filter;
    int filterValues = 0;
};

// Makes the copy's rows [first_row, first_row + count) from a source that CopyScaling::apply set
// up: straight into a copy of 8-bit RGBA, and at full depth then converted for the other formats,
// which hold less than a scaled pixel.
void composite_scaled_rows(pixman_image_t* source, Image& copy, int first_row, int count);
