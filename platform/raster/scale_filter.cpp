#include "platform/raster/scale_filter.h"

#include <cstdint>
#include <vector>

#include "platform/kit.h"
#include "platform/raster/image_pixels.h"
#include "platform/raster/pixel_format.h"

namespace {

struct Axis {
    pixman_kernel_t reconstruct;
    pixman_kernel_t sample;
    // The filter is kept for 2^bits places within a source pixel. A box many pixels wide barely
    // changes between them; the two-pixel tent needs them fine for a smooth ramp.
    int subsample_bits;
};

Axis filter_axis(double source_per_destination) {
    // An axis kept at its size takes each source pixel as it is: a box or tent there would
    // blur it with its neighbours.
    if (source_per_destination == 1.0) {
        return {PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_IMPULSE, 0};
    }
    if (source_per_destination > 1.0) {
        return {PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4};
    }
    return {PIXMAN_KERNEL_LINEAR, PIXMAN_KERNEL_IMPULSE, 8};
}

}  // namespace

CopyScaling::CopyScaling(double scale_x, double scale_y)
    : keepsItsSize(scale_x == 1.0 && scale_y == 1.0),
      scaleX(pixman_double_to_fixed(scale_x)),
      scaleY(pixman_double_to_fixed(scale_y)) {
    // A copy at the source's own size is a conversion at most.
    if (keepsItsSize) {
        return;
    }
    const Axis x = filter_axis(scale_x);
    const Axis y = filter_axis(scale_y);
    filter.reset(pixman_filter_create_separable_convolution(&filterValues, scaleX, scaleY, x.reconstruct,
                                                            y.reconstruct, x.sample, y.sample,
                                                            x.subsample_bits, y.subsample_bits));
}

bool CopyScaling::apply(pixman_image_t* source, int first_row) const {
    if (keepsItsSize) {
        return true;
    }
    // Moving the source up by whole rows leaves every filter phase as it is over the whole
    // picture: pixman's fixed-point transform adds the rows exactly.
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, scaleX, scaleY);
    transform.matrix[1][2] = pixman_int_to_fixed(-first_row);
    pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
    return filter && pixman_image_set_transform(source, &transform) &&
           pixman_image_set_filter(source, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, filter.get(), filterValues);
}

void composite_scaled_rows(pixman_image_t* source, Image& copy, int first_row, int count) {
    if (copy.format == pixel_format_8888) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, copy.pixels->picture.get(), 0, first_row, 0,
                                 0, 0, first_row, copy.width, count);
        return;
    }
    const Image scaled(copy.width, static_cast<uint16_t>(count), pixel_format_8888);
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, scaled.pixels->picture.get(), 0, first_row, 0, 0,
                             0, 0, copy.width, count);
    std::vector<uint8_t> rgba(static_cast<std::size_t>(copy.width) * 4);
    for (int y = 0; y < count; ++y) {
        unpremultiply_row(scaled.pixels->row32(y), copy.width, rgba.data());
        store_rgba_row(copy, first_row + y, rgba.data());
    }
}
