#pragma once
// The decoders behind load_image: each reads one file format into an image of the requested
// pixel format, or gives null for a file it cannot read whole.

#include <string>
#include <string_view>

#include "platform/kit.h"

using PictureDecoder = ImageHandle (*)(const std::string& path, int format);
using PictureSizeReader = bool (*)(const std::string& path, int* width, int* height);

// The decoder for the path's last extension in any case (.png, .jpg or .jpeg, .gif); null for
// any other.
PictureDecoder decoder_for_path(std::string_view path);
// The header reader of the same format; null where decoder_for_path is.
PictureSizeReader size_reader_for_path(std::string_view path);
