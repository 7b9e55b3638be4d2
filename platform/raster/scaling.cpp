// Scaled copies of whole images through pixman's separable convolution (scale_filter.h).

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include <pixman.h>

#include "platform/kit.h"
#include "platform/raster/image_pixels.h"
#include "platform/raster/pixel_format.h"
#include "platform/raster/scale_filter.h"

namespace {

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
    const CopyScaling scaling(static_cast<double>(source.width) / width,
                              static_cast<double>(source.height) / height);
    if (!reader || !scaling.apply(reader.get(), 0)) {
        return nullptr;
    }

    ImageHandle copy(new Image(static_cast<uint16_t>(width), static_cast<uint16_t>(height), format));
    composite_scaled_rows(reader.get(), *copy, 0, height);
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
