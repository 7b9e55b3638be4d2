#pragma once
// The decoders behind load_image. Each decodes the bytes of one file format, read in pieces as
// it asks for them, into an image of the requested pixel format; none opens a file. Each checks
// its signature and the size its header claims before it reads on. A decoder that cannot give
// the picture says why, so that the log can.

#include <climits>
#include <functional>
#include <string>
#include <string_view>

#include "platform/decode/picture_input.h"
#include "platform/fault.h"
#include "platform/kit.h"

// The copy to scale once the picture is decoded; a width of 0 asks for none.
struct ScaleTarget {
    int width = 0;
    int height = 0;
    int format = 0;

    bool operator==(const ScaleTarget&) const = default;
};

struct DecodeRequest {
    int format = pixel_format_8888;
    // Only the top left part of at most this size is kept, and the file is read only as far as
    // that part needs, so that damage past it goes unseen.
    int largest_width = INT_MAX;
    int largest_height = INT_MAX;
    // Asked between rows and between scans; true stops the decode, which then gives no picture.
    std::function<bool()> cancelled;
    // The copy wanted of a picture of that size. A decoder whose rows arrive top down makes a
    // copy smaller than the picture as they arrive (platform/decode/picture_rows.h), and gives
    // that copy alone; any other gives the picture at its own size.
    std::function<ScaleTarget(int width, int height)> scaleTo;

    bool isCancelled() const { return cancelled && cancelled(); }
};

struct DecodedPicture {
    ImageHandle image;
    // Why there is no image, and the text a log line ends with: "not a PNG file", "truncated", ...
    Refusal failure;
    // Instead of image, the copy scaleTo asked for, made as the rows arrived, and the size of
    // the picture it was scaled from.
    ImageHandle scaled = nullptr;
    ScaledSize size = {};
};

struct PictureSize {
    int width = 0;
    int height = 0;
    // None when the size was read and is inside the picture limits.
    Refusal failure;
    // The rows decode top down once each, as PictureRows scales them as they arrive: not an
    // interlaced PNG or GIF frame, nor a progressive JPEG.
    bool rowsInOrder = false;
    // A PNG's bits a pixel in its rows, its bit depth times its channels; 0 for other formats.
    int pngPixelBits = 0;
};

using PictureDecoder = DecodedPicture (*)(PictureInput& input, const DecodeRequest& request);
using PictureSizeReader = PictureSize (*)(PictureInput& input);
// Whether a file's first bytes are those of the format, from at least signature_size of them.
using SignatureTest = bool (*)(std::string_view start);

struct PictureFormat {
    std::string_view name;       // "PNG", "JPEG", "GIF"
    std::string_view extension;  // ".png", ".jpg", ".gif"
    std::size_t signature_size;
    SignatureTest has_signature;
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
// The formats the kit decodes, each once.
extern const PictureFormat* const picture_formats[3];

// The refusals the decoders share.
Refusal not_a_file_of(std::string_view format_name);
Refusal over_the_limits(uint64_t width, uint64_t height);
Refusal truncated();
Refusal cancelled();
