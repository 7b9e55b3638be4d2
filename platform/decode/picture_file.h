#pragma once
// Picture files: opened through the kit's file reader and read in pieces as their decoder asks,
// by the format of their last extension, or by the one given. A file may be confined to a
// folder, as the file reader confines it.

#include <string_view>

#include "platform/decode/picture_decoder.h"

DecodedPicture decode_picture_file(std::string_view path, const DecodeRequest& request,
                                   std::string_view confine = {});
DecodedPicture decode_picture_file(std::string_view path, const PictureFormat& format,
                                   const DecodeRequest& request, std::string_view confine = {});
// The size from the file's header, reading no more of the file than the header needs.
PictureSize read_picture_file_size(std::string_view path, std::string_view confine = {});
PictureSize read_picture_file_size(std::string_view path, const PictureFormat& format,
                                   std::string_view confine = {});
