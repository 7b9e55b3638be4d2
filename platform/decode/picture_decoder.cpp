#include "platform/decode/picture_decoder.h"

#include <algorithm>
#include <cctype>

#include "platform/decode/gif_decoder.h"
#include "platform/decode/jpeg_decoder.h"
#include "platform/decode/png_decoder.h"

namespace {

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

// Each format's decoder and header reader, by the extensions that name it.
struct PictureFormat {
    std::string_view extension;
    PictureDecoder decode;
    PictureSizeReader read_size;
};

constexpr PictureFormat picture_formats[] = {
    {".png", decode_png, read_png_size},
    {".jpg", decode_jpeg, read_jpeg_size},
    {".jpeg", decode_jpeg, read_jpeg_size},
    {".gif", decode_gif, read_gif_size},
};

const PictureFormat* format_for_path(std::string_view path) {
    const std::string extension = lower_case_extension(path);
    for (const PictureFormat& format : picture_formats) {
        if (format.extension == extension) {
            return &format;
        }
    }
    return nullptr;
}

}  // namespace

PictureDecoder decoder_for_path(std::string_view path) {
    const PictureFormat* format = format_for_path(path);
    return format != nullptr ? format->decode : nullptr;
}

PictureSizeReader size_reader_for_path(std::string_view path) {
    const PictureFormat* format = format_for_path(path);
    return format != nullptr ? format->read_size : nullptr;
}
