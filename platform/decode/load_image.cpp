#include <string>

#include "platform/decode/picture_decoder.h"
#include "platform/decode/picture_lookahead.h"
#include "platform/decode/png_decoder.h"
#include "platform/kit.h"
#include "platform/raster/pixel_format.h"

ImageHandle load_image(std::string_view path, int, int format) {
    const PictureDecoder decode = decoder_for_path(path);
    if (decode == nullptr || !is_pixel_format(format)) {
        return nullptr;
    }
    if (ImageHandle decoded_ahead = take_decoded_ahead(path, format)) {
        return decoded_ahead;
    }
    return decode(std::string(path), format);
}

bool read_image_size(std::string_view path, int* width, int* height) {
    const PictureSizeReader read_size = size_reader_for_path(path);
    return read_size != nullptr && read_size(std::string(path), width, height);
}

ImageHandle load_png(std::string_view path, int, int format) {
    if (!is_pixel_format(format)) {
        return nullptr;
    }
    return decode_png(std::string(path), format);
}
