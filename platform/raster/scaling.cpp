// Scaled copies through pixman's separable convolution: per axis, a box filter as wide as the
// source pixels that fall on one destination pixel when shrinking (area averaging), and a tent
// over the two nearest source pixels when enlarging (bilinear).

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <pixman.h>

#include "platform/kit.h"
#include "platform/raster/image_pixels.h"
#include "platform/raster/pixel_format.h"

namespace {

constexpr int largest_scaled_side = 4096;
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

struct FreeFilter {
    void operator()(pixman_fixed_t* values) const { std::free(values); }
};

// Sets the source up to be read at destination pixel centres, its edge pixels extending past it.
bool set_scaling(pixman_image_t* source, double scale_x, double scale_y) {
    // A copy at the source's own size is a conversion at most.
    if (scale_x == 1.0 && scale_y == 1.0) {
        return true;
    }
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(scale_x), pixman_double_to_fixed(scale_y));
    const Axis x = filter_axis(scale_x);
    const Axis y = filter_axis(scale_y);
    int value_count = 0;
    const std::unique_ptr<pixman_fixed_t, FreeFilter> filter(pixman_filter_create_separable_convolution(
        &value_count, pixman_double_to_fixed(scale_x), pixman_double_to_fixed(scale_y), x.reconstruct,
        y.reconstruct, x.sample, y.sample, x.subsample_bits, y.subsample_bits));
    if (!filter) {
        return false;
    }
    pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
    return pixman_image_set_transform(source, &transform) &&
           pixman_image_set_filter(source, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, filter.get(), value_count);
}

bool can_scale(const Image* source, int width, int height, int format) {
    return source != nullptr && source->pixels->picture && is_pixel_format(format) && width > 0 &&
           height > 0 && width <= largest_scaled_side && height <= largest_scaled_side;
}

// A copy at the source's own size and format holds the source's bytes as they are: its
// picture reads the buffer they are copied into.
ImageHandle plain_copy(const Image& source) {
    ImageHandle copy(new Image(source.width, source.height, source.format));
    const std::vector<uint8_t>& bytes = source.pixels->bytes;
    std::copy(bytes.begin(), bytes.end(), copy->pixels->bytes.begin());
    return copy;
}

ImageHandle scaled_copy(const Image& source, int width, int height, int format) {
    if (width == source.width && height == source.height && format == source.format) {
        return plain_copy(source);
    }
    // A picture of its own over the source's pixels, so that the source keeps no filter;
    // pixman only reads through it.
    const ImagePixels& from = *source.pixels;
    const PixmanImageHandle reader(pixman_image_create_bits(pixman_image_get_format(from.picture.get()),
                                                            source.width, source.height,
                                                            const_cast<uint32_t*>(from.bits()), from.stride));
    if (!reader || !set_scaling(reader.get(), static_cast<double>(source.width) / width,
                                static_cast<double>(source.height) / height)) {
        return nullptr;
    }

    ImageHandle copy(new Image(static_cast<uint16_t>(width), static_cast<uint16_t>(height), format));
    if (format == pixel_format_8888) {
        pixman_image_composite32(PIXMAN_OP_SRC, reader.get(), nullptr, copy->pixels->picture.get(), 0, 0, 0,
                                 0, 0, 0, width, height);
        return copy;
    }
    // The other formats hold less than a scaled pixel: scale at full depth, then convert.
    const Image scaled(static_cast<uint16_t>(width), static_cast<uint16_t>(height), pixel_format_8888);
    pixman_image_composite32(PIXMAN_OP_SRC, reader.get(), nullptr, scaled.pixels->picture.get(), 0, 0, 0, 0,
                             0, 0, width, height);
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        unpremultiply_row(scaled.pixels->row32(y), width, rgba.data());
        store_rgba_row(*copy, y, rgba.data());
    }
    return copy;
}

// A copy that does not fit in the memory left is not made, as on the handheld.
ImageHandle scaled_copy_if_it_fits(const Image& source, int width, int height, int format) {
    try {
        return scaled_copy(source, width, height, format);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

ImageHandle scale_image_copy(const Image* source, int, int width, int height, int format) {
    if (!can_scale(source, width, height, format)) {
        return nullptr;
    }
    return scaled_copy_if_it_fits(*source, width, height, format);
}
