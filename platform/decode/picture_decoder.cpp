#include "platform/decode/picture_decoder.h"

#include <algorithm>
#include <cctype>

#include "platform/decode/gif_decoder.h"
#include "platform/decode/jpeg_decoder.h"
#include "platform/decode/picture_limits.h"
#include "platform/decode/png_decoder.h"
#include "platform/kit_settings.h"

std::string lower_case_extension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot)) {
        return {};
    }
    std::string extension(path.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

namespace {

// Each format by the extensions that name it.
struct NamedFormat {
    std::string_view extension;
    const PictureFormat* format;
};

const NamedFormat named_formats[] = {
    {".png", &png_format},
    {".jpg", &jpeg_format},
    {".gif", &gif_format},
};

}  // namespace

const PictureFormat png_format{"PNG", decode_png, read_png_size};
const PictureFormat jpeg_format{"JPEG", decode_jpeg, read_jpeg_size};
const PictureFormat gif_format{"GIF", decode_gif, read_gif_size};

const PictureFormat* format_for_path(std::string_view path) {
    const std::string extension = lower_case_extension(path);
    for (const NamedFormat& named : named_formats) {
        if (named.extension == extension) {
            return named.format;
        }
    }
    return nullptr;
}

bool picture_size_allowed(uint64_t width, uint64_t height) {
    const KitSettings& settings = kit_settings();
    return width > 0 && height > 0 && width <= settings.largest_picture_side &&
           height <= settings.largest_picture_side && width * height <= settings.largest_picture_area;
}

std::string not_a_file_of(std::string_view format_name) {
    return "not a " + std::string(format_name) + " file";
}

std::string over_the_limits(uint64_t width, uint64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels, over the picture limits";
}
