#pragma once
// Picture files: read through the kit's file reader, then decoded by the format of their last
// extension, or by the one given.

#include <string_view>

#include "platform/decode/picture_decoder.h"

DecodedPicture decode_picture_file(std::string_view path, const DecodeRequest& request);
DecodedPicture decode_picture_file(std::string_view path, const PictureFormat& format,
                                   const DecodeRequest& request);
// The size from the file's header, reading no more of the file than the header needs.
PictureSize read_picture_file_size(std::string_view path);
