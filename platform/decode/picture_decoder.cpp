#include "platform/decode/picture_decoder.h"

#include <algorithm>
#include <cctype>

#include "platform/decode/gif_decoder.h"
#include "platform/decode/jpeg_decoder.h"
#include "platform/decode/png_decoder.h"

namespace {

std::string lower_case_extension(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot)) {
        return {};
    }
    std::string extension(path.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

} // namespace

PictureDecoder decoder_for_path(std::string_view path)
{
    const std::string extension = lower_case_extension(path);
    if (extension == ".png") {
        return decode_png;
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return decode_jpeg;
    }
    if (extension == ".gif") {
        return decode_gif;
    }
    return nullptr;
}

PictureSizeReader size_reader_for_path(std::string_view path)
{
    const std::string extension = lower_case_extension(path);
    if (extension == ".png") {
        return read_png_size;
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return read_jpeg_size;
    }
    if (extension == ".gif") {
        return read_gif_size;
    }
    return nullptr;
}
