/*
 * Gives images their pixel memory and keeps two running totals, one of images and one of pixel
 * bytes. Images hold their store through a shared pointer, so several can show the same pixels,
 * which are freed with the last holder. Bytes are therefore added and taken off by the store, once
 * however many images share it, while each image carries its own flag saying whether it is in the
 * image total.
 */
#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

#include "platform/kit.h"
#include "platform/raster/image_copy.h"
#include "platform/raster/image_count.h"
#include "platform/raster/image_pixels.h"
#include "platform/raster/pixel_format.h"

namespace {

std::atomic<int> images_alive{0};
std::atomic<std::size_t> pixel_bytes_alive{0};
// Kept per thread, so a thread that turns counting off does not affect images made on others.
thread_local bool counting_new_images = true;

int stride_for(int width, pixman_format_code_t storage) {
    const int bytes = width * PIXMAN_FORMAT_BPP(storage) / 8;
    // Rounds up to a multiple of 4: five 16-bit pixels take 10 bytes, giving a stride of 12.
    return (bytes + 3) / 4 * 4;
}

}  // namespace

// The stride must be declared before the bytes, whose size is computed from it. The picture points
// into the byte buffer, which must therefore never be resized.
ImagePixels::ImagePixels(int width, int height, pixman_format_code_t storage)
    : stride(stride_for(width, storage)), bytes(static_cast<std::size_t>(stride) * height) {
    if (width > 0 && height > 0) {
        picture.reset(pixman_image_create_bits(storage, width, height, bits(), stride));
    }
    pixel_bytes_alive += bytes.size();
}

ImagePixels::~ImagePixels() {
    pixel_bytes_alive -= bytes.size();
}

Image::Image(uint16_t width, uint16_t height, int format)
    : Image(width, height, format, std::make_shared<ImagePixels>(width, height, storage_format(format))) {}

Image::Image(uint16_t width, uint16_t height, int format, std::shared_ptr<ImagePixels> pixels)
    : width(width), height(height), format(format), pixels(std::move(pixels)) {
    if (counting_new_images) {
        count_image(*this);
    }
}

Image::~Image() {
    // Asks the image's own flag, not the thread's setting, since an image may be made on one
    // thread and destroyed on another.
    if (counted) {
        --images_alive;
    }
}

void stop_counting_new_images_on_this_thread() {
    counting_new_images = false;
}

void count_image(Image& image) {
    if (!image.counted) {
        image.counted = true;
        ++images_alive;
    }
}

void uncount_image(Image& image) {
    if (image.counted) {
        image.counted = false;
        --images_alive;
    }
}

ImageHandle image_sharing_pixels(std::shared_ptr<ImagePixels> pixels, uint16_t width, uint16_t height,
                                 int format) {
    return ImageHandle(new Image(width, height, format, std::move(pixels)));
}

ImageHandle copy_of_image(const Image& source) {
    ImageHandle copy(new Image(source.width, source.height, source.format));
    // Stride follows from width and format alone, so both buffers have the same layout and can be
    // copied whole, row padding included.
    std::copy(source.pixels->bytes.begin(), source.pixels->bytes.end(), copy->pixels->bytes.begin());
    return copy;
}

std::size_t pixel_bytes(const Image& image) {
    return image.pixels->bytes.size();
}

void delete_image(Image* image) {
    delete image;
}

int live_image_count() {
    return images_alive;
}

std::size_t live_pixel_bytes() {
    return pixel_bytes_alive;
}
