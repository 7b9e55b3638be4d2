/*
 * Picks a decoder by a path's extension and holds what the decoders share: the size limits and the
 * wording of common refusals. Each format's entry ties its names to its signature test, decoder
 * and size reader, so a caller that has the entry needs no other knowledge of the format.
 */
#include "platform/decode/picture_decoder.h"

#include <algorithm>
#include <cctype>

#include "platform/decode/gif_decoder.h"
#include "platform/decode/jpeg_decoder.h"
#include "platform/decode/picture_limits.h"
#include "platform/decode/png_decoder.h"
#include "platform/kit_settings.h"

// "a/B.PNG" gives ".png", "a.b/c" gives nothing and "a/b." gives ".".
std::string lower_case_extension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot)) {
        return {};
    }
    std::string extension(path.substr(dot));
    // The character goes in as unsigned because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can be.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

const PictureFormat png_format{"PNG",      ".png",       png_signature_size, has_png_signature,
                               decode_png, read_png_size};
const PictureFormat jpeg_format{"JPEG",      ".jpg",        jpeg_signature_size, has_jpeg_signature,
                                decode_jpeg, read_jpeg_size};
const PictureFormat gif_format{"GIF",      ".gif",       gif_signature_size, has_gif_signature,
                               decode_gif, read_gif_size};
const PictureFormat* const picture_formats[3] = {&png_format, &jpeg_format, &gif_format};

// Goes by the name alone and opens nothing; whether the bytes match is for the format's signature
// test.
const PictureFormat* format_for_path(std::string_view path) {
    const std::string extension = lower_case_extension(path);
    for (const PictureFormat* format : picture_formats) {
        if (format->extension == extension) {
            return format;
        }
    }
    return nullptr;
}

// Both sides are held to their limit before they are multiplied, which keeps huge header values
// out of the product. With a side limit of 5000 and an area limit of 10,000,000, 4000 x 2000
// passes, while 4000 x 3000 fails on area.
bool picture_size_allowed(uint64_t width, uint64_t height) {
    const KitSettings& settings = kit_settings();
    return width > 0 && height > 0 && width <= settings.largest_picture_side &&
           height <= settings.largest_picture_side && width * height <= settings.largest_picture_area;
}

Refusal not_a_file_of(std::string_view format_name) {
    return {Fault::notItsFormat, "not a " + std::string(format_name) + " file"};
}

Refusal over_the_limits(uint64_t width, uint64_t height) {
    return {Fault::overPictureLimits,
            std::to_string(width) + " x " + std::to_string(height) + " pixels, over the picture limits"};
}

Refusal truncated() {
    return {Fault::truncated, "truncated"};
}

Refusal cancelled() {
    return {Fault::cancelled, "cancelled"};
}
