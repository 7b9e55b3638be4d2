#include "platform/decode/picture_file.h"

#include <new>
#include <utility>

#include "platform/file_reader.h"

namespace {

// A picture file as the decoders read it: in pieces from the opened file.
class FileInput final : public PictureInput {
public:
    explicit FileInput(OpenedFile& file) : file(file) {}

private:
    std::size_t readSome(void* data, std::size_t count) override { return file.read(data, count); }
    uint64_t skipSome(uint64_t count) override { return file.skip(count); }

    OpenedFile& file;
};

Refusal unknown_extension() {
    return {Fault::unknownExtension, "not a .png, .jpg or .gif file"};
}

Refusal file_refusal(const OpenedFile& file) {
    return {file.fault, file.reason};
}

}  // namespace

DecodedPicture decode_picture_file(std::string_view path, const PictureFormat& format,
                                   const DecodeRequest& request, std::string_view confine) {
    OpenedFile file = open_file(path, FileKind::picture, confine);
    if (!file.opened()) {
        return {nullptr, file_refusal(file)};
    }
    FileInput input(file);
    // A picture whose pixels do not fit in the memory left is no picture, as on the handheld.
    DecodedPicture decoded;
    try {
        decoded = format.decode(input, request);
    } catch (const std::bad_alloc&) {
        return {nullptr, {Fault::outOfMemory, "too large for the memory left"}};
    }
    // A file that could not be read on, or grew past its limit, says so rather than "truncated".
    if (!file.opened()) {
        return {nullptr, file_refusal(file)};
    }
    return decoded;
}

DecodedPicture decode_picture_file(std::string_view path, const DecodeRequest& request,
                                   std::string_view confine) {
    const PictureFormat* format = format_for_path(path);
    if (format == nullptr) {
        return {nullptr, unknown_extension()};
    }
    return decode_picture_file(path, *format, request, confine);
}

PictureSize read_picture_file_size(std::string_view path, const PictureFormat& format,
                                   std::string_view confine) {
    OpenedFile file = open_file(path, FileKind::picture, confine);
    if (!file.opened()) {
        return {0, 0, file_refusal(file)};
    }
    FileInput input(file);
    PictureSize size = format.read_size(input);
    if (!file.opened()) {
        return {0, 0, file_refusal(file)};
    }
    return size;
}

PictureSize read_picture_file_size(std::string_view path, std::string_view confine) {
    const PictureFormat* format = format_for_path(path);
    if (format == nullptr) {
        return {0, 0, unknown_extension()};
    }
    return read_picture_file_size(path, *format, confine);
}
