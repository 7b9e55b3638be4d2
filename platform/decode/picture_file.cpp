#include "platform/decode/picture_file.h"

#include <new>

#include "platform/file_reader.h"

namespace {

// Enough for the header of nearly every file; a JPEG whose metadata comes first may need more.
constexpr std::size_t header_bytes = 64 * 1024;

const char* const unknown_extension = "not a .png, .jpg or .gif file";

}  // namespace

DecodedPicture decode_picture_file(std::string_view path, const PictureFormat& format,
                                   const DecodeRequest& request) {
    const FileContents file = read_file(path, FileKind::picture);
    if (!file.read()) {
        return {nullptr, file.reason};
    }
    // A picture whose pixels do not fit in the memory left is no picture, as on the handheld.
    try {
        return format.decode(file.bytes, request);
    } catch (const std::bad_alloc&) {
        return {nullptr, "too large for the memory left"};
    }
}

DecodedPicture decode_picture_file(std::string_view path, const DecodeRequest& request) {
    const PictureFormat* format = format_for_path(path);
    if (format == nullptr) {
        return {nullptr, unknown_extension};
    }
    return decode_picture_file(path, *format, request);
}

PictureSize read_picture_file_size(std::string_view path) {
    const PictureFormat* format = format_for_path(path);
    if (format == nullptr) {
        return {0, 0, unknown_extension};
    }
    const FileContents start = read_file_start(path, FileKind::picture, header_bytes);
    if (!start.read()) {
        return {0, 0, start.reason};
    }
    PictureSize size = format->read_size(start.bytes);
    if (size.needsMoreBytes && start.bytes.size() == header_bytes) {
        const FileContents whole = read_file(path, FileKind::picture);
        if (!whole.read()) {
            return {0, 0, whole.reason};
        }
        size = format->read_size(whole.bytes);
    }
    return size;
}
