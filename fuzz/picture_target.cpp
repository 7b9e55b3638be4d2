#include "picture_target.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "platform/kit.h"
#include "scratch_folder.h"

namespace {

constexpr std::array<int, 3> formats{pixel_format_5650, pixel_format_5551, pixel_format_8888};
// Small enough to keep each input fast, large enough that small pictures are enlarged and
// large ones shrunk.
constexpr int largest_scaled_side = 64;

bool expectedImage(const Image* image, int format) {
    return image->format == format && image->width > 0 && image->height > 0;
}

}  // namespace

int fuzzPicture(const uint8_t* data, size_t size, std::string_view extension) {
    static const std::string path = (scratchFolder() / ("picture" + std::string(extension))).string();
    writeScratchFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    // The length picks the formats, so the file's bytes reach the decoder as they are.
    const int format = formats[size % formats.size()];
    const int scaledFormat = formats[size / formats.size() % formats.size()];
    {
        const ImageHandle image = load_image(path, 0, format);
        if (image) {
            if (!expectedImage(image.get(), format)) {
                std::abort();
            }
            const int width = std::min(largest_scaled_side, image->width * 2);
            const int height = std::min(largest_scaled_side, image->height * 2);
            const ImageHandle scaled = scale_image_copy(image.get(), 0, width, height, scaledFormat);
            if (!scaled || scaled->width != width || scaled->height != height ||
                !expectedImage(scaled.get(), scaledFormat)) {
                std::abort();
            }
        }
    }
    if (live_image_count() != 0) {
        std::abort();
    }
    return 0;
}
