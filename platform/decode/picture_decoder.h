#pragma once
// The decoders behind load_image. Each decodes the bytes of one file format, read whole by the
// kit's file reader, into an image of the requested pixel format; none opens a file. A decoder
// that cannot give the picture says why, so that the log can.

#include <climits>
#include <functional>
#include <string>
#include <string_view>

#include "platform/kit.h"

struct DecodeRequest {
    int format = pixel_format_8888;
    // Only the top left part of at most this size is kept, and the file is read only as far as
    // that part needs, so that damage past it goes unseen.
    int largest_width = INT_MAX;
    int largest_height = INT_MAX;
    // Asked between rows and between scans; true stops the decode, which then gives no picture.
    std::function<bool()> cancelled;

    bool isCancelled() const { return cancelled && cancelled(); }
};

struct DecodedPicture {
    ImageHandle image;
    // Why there is no image, as a log line ends: "not a PNG file", "truncated", ...
    std::string failure;
};

struct PictureSize {
    int width = 0;
    int height = 0;
    // Empty when the size was read and is inside the picture limits.
    std::string failure;
    // The bytes ended before the header did: more of the file may still tell the size.
    bool needsMoreBytes = false;
};

using PictureDecoder = DecodedPicture (*)(std::string_view bytes, const DecodeRequest& request);
using PictureSizeReader = PictureSize (*)(std::string_view bytes);

struct PictureFormat {
    std::string_view name;  // "PNG", "JPEG", "GIF"
    PictureDecoder decode;
    PictureSizeReader read_size;
};

// The path's last extension from its last '.', in lower case (".png"); empty where its file
// name has no '.'.
std::string lower_case_extension(std::string_view path);
// The format of the path's last extension in any case (.png, .jpg, .gif), as the handheld picks
// it; null for any other, .jpeg included.
const PictureFormat* format_for_path(std::string_view path);
extern const PictureFormat png_format;
extern const PictureFormat jpeg_format;
extern const PictureFormat gif_format;

// The failure texts the decoders share.
std::string not_a_file_of(std::string_view format_name);
std::string over_the_limits(uint64_t width, uint64_t height);
