#include "picture_target.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/kit.h"

namespace {

constexpr std::array<int, 3> formats{pixel_format_5650, pixel_format_5551, pixel_format_8888};
// Small enough to keep each input fast, large enough that small pictures are enlarged and
// large ones shrunk.
constexpr int largest_scaled_side = 64;
// A part smaller than most inputs' pictures, so that decodes stop early.
constexpr int part_side = 3;

bool expectedImage(const Image* image, int format) {
    return image->format == format && image->width > 0 && image->height > 0;
}

void checkScaledCopy(const Image& image, int format) {
    const int width = std::min(largest_scaled_side, image.width * 2);
    const int height = std::min(largest_scaled_side, image.height * 2);
    const ImageHandle scaled = scale_image_copy(&image, 0, width, height, format);
    if (!scaled || scaled->width != width || scaled->height != height ||
        !expectedImage(scaled.get(), format)) {
        std::abort();
    }
}

}  // namespace

int fuzzPicture(const uint8_t* data, size_t size, const PictureFormat& format) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The length picks the formats, so the bytes reach the decoder as they are.
    DecodeRequest request;
    request.format = formats[size % formats.size()];
    const int scaledFormat = formats[size / formats.size() % formats.size()];
    {
        BytesInput wholeInput(bytes);
        const DecodedPicture whole = format.decode(wholeInput, request);
        if (whole.image.get() == nullptr ? !whole.failure
                                         : !expectedImage(whole.image.get(), request.format)) {
            std::abort();
        }
        if (whole.image) {
            checkScaledCopy(*whole.image, scaledFormat);
        }
        request.largest_width = part_side;
        request.largest_height = part_side;
        BytesInput partInput(bytes);
        const DecodedPicture part = format.decode(partInput, request);
        if (part.image && (part.image->width > part_side || part.image->height > part_side)) {
            std::abort();
        }
        BytesInput sizeInput(bytes);
        const PictureSize size = format.read_size(sizeInput);
        if (whole.image &&
            (size.failure || size.width != whole.image->width || size.height != whole.image->height)) {
            std::abort();
        }
    }
    if (live_image_count() != 0) {
        std::abort();
    }
    return 0;
}
