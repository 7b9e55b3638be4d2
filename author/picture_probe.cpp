#include "author/picture_probe.h"

#include "author/file_names.h"
#include "platform/console.h"
#include "platform/decode/picture_decoder.h"
#include "platform/decode/picture_file.h"
#include "platform/file_reader.h"
#include "platform/font/system_fonts.h"
#include "player/picture_path.h"

namespace {

struct Signature {
    std::string_view extension;
    std::string_view name;
    std::string_view bytes;
};

// The bytes each format's files begin with, to say what a file named for another format is.
constexpr Signature signatures[] = {
    {".png", "PNG", "\x89PNG\r\n\x1a\n"},
    {".jpg", "JPEG", "\xFF\xD8\xFF"},
    {".gif", "GIF", "GIF8"},
};
constexpr std::size_t signature_bytes = 8;

PictureProbe faulty(PictureProbe probe, PictureFault fault, std::string detail) {
    probe.fault = fault;
    probe.detail = std::move(detail);
    return probe;
}

// "is not a PNG file", with what its bytes are where they are a picture of another format.
std::string wrongFormatDetail(const std::string& path, const std::string& failure) {
    std::string detail = "is " + failure;
    const FileContents start = read_file_start(path, FileKind::picture, signature_bytes);
    for (const Signature& signature : signatures) {
        if (start.bytes.starts_with(signature.bytes)) {
            detail += ": its bytes are a " + std::string(signature.name) + " picture; name it " +
                      withExtension(file_name(path), signature.extension);
        }
    }
    return detail;
}

// The size from the file's header, through the kit's own reader, and why there is none.
PictureProbe readHeader(PictureProbe probe, const PictureFormat& format) {
    const PictureSize size = read_picture_file_size(probe.path);
    if (size.failure.empty()) {
        probe.width = size.width;
        probe.height = size.height;
        return probe;
    }
    // The detail is read before the probe moves into the result: the order in which a call's
    // arguments are evaluated is the compiler's.
    if (size.failure == not_a_file_of(format.name)) {
        std::string detail = wrongFormatDetail(probe.path, size.failure);
        return faulty(std::move(probe), PictureFault::wrongFormat, std::move(detail));
    }
    if (size.failure.ends_with("over the picture limits")) {
        return faulty(std::move(probe), PictureFault::header, "is " + size.failure);
    }
    return faulty(std::move(probe), PictureFault::unreadable, "cannot be read (" + size.failure + ")");
}

}  // namespace

PictureProbe probePicture(const std::string& novelFolder, std::string_view subfolder, std::string_view name) {
    PictureProbe probe;
    probe.askedPath = novelFolder + "/" + std::string(subfolder) + "/" + std::string(name);
    if (!staysInsideNovelFolder(name)) {
        return faulty(std::move(probe), PictureFault::outsideNovel,
                      "leads outside the novel's folder, so the player refuses it");
    }
    probe.path = find_path_any_case(probe.askedPath);
    if (probe.path.empty()) {
        std::string detail = missingFileDetail(probe.askedPath, subfolder);
        return faulty(std::move(probe), PictureFault::missing, std::move(detail));
    }
    const PictureFormat* format = format_for_path(probe.path);
    if (format == nullptr) {
        std::string detail = "is no picture the player decodes: it reads .png, .jpg and .gif files only";
        if (lower_case_extension(probe.path) == ".jpeg") {
            detail += "; name it " + withExtension(file_name(probe.path), ".jpg");
        }
        return faulty(std::move(probe), PictureFault::extension, detail);
    }
    return readHeader(std::move(probe), *format);
}

PictureProbe probePng(const std::string& path) {
    PictureProbe probe;
    probe.askedPath = path;
    probe.path = find_path_any_case(path);
    if (probe.path.empty()) {
        return faulty(std::move(probe), PictureFault::missing, "");
    }
    return readHeader(std::move(probe), png_format);
}
