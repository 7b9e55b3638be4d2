#include <string>

#include "platform/decode/picture_decoder.h"
#include "platform/decode/picture_file.h"
#include "platform/decode/picture_lookahead.h"
#include "platform/decode/png_decoder.h"
#include "platform/kit.h"
#include "platform/raster/pixel_format.h"

namespace {

thread_local std::string last_failure;

// A decode on the program's thread stops when the run is ending, so that a signal ends it soon.
DecodeRequest request_for(int format) {
    DecodeRequest request;
    request.format = format;
    request.cancelled = [] { return quit.load(); };
    return request;
}

ImageHandle kept(DecodedPicture decoded) {
    last_failure = std::move(decoded.failure);
    return std::move(decoded.image);
}

ImageHandle refused(std::string failure) {
    last_failure = std::move(failure);
    return nullptr;
}

}  // namespace

ImageHandle load_image(std::string_view path, int, int format) {
    if (!is_pixel_format(format)) {
        return refused("no such pixel format");
    }
    if (std::optional<DecodedPicture> decoded_ahead = take_decoded_ahead(path, format)) {
        return kept(std::move(*decoded_ahead));
    }
    return kept(decode_picture_file(path, request_for(format)));
}

bool read_image_size(std::string_view path, int* width, int* height) {
    const PictureSize size = read_picture_file_size(path);
    if (!size.failure.empty()) {
        return false;
    }
    *width = size.width;
    *height = size.height;
    return true;
}

ImageHandle load_png(std::string_view path, int, int format) {
    if (!is_pixel_format(format)) {
        return refused("no such pixel format");
    }
    return kept(decode_picture_file(path, png_format, request_for(format)));
}

ImageHandle load_png_part(std::string_view path, int, int format, int width, int height) {
    if (!is_pixel_format(format)) {
        return refused("no such pixel format");
    }
    DecodeRequest request = request_for(format);
    request.largest_width = width;
    request.largest_height = height;
    return kept(decode_picture_file(path, png_format, request));
}

std::string image_load_failure() {
    return last_failure;
}
