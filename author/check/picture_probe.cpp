/*
 * Turns a picture's name or path into a PictureProbe through a chain of checks that stops at the
 * first fault. probePicture tests the name, looks for the file, matches its extension to a format
 * and only then reads the header; probePng has a fixed format, so it goes from the file search
 * straight to the header. Both end in readHeader, which fills in size and pixel coding or turns
 * the reader's refusal into a fault with its message. The probe is moved from step to step, so a
 * detail built from its paths has to be made before the move.
 */
#include "author/check/picture_probe.h"

#include <algorithm>

#include "author/file_names.h"
#include "platform/console.h"
#include "platform/decode/picture_decoder.h"
#include "platform/decode/picture_file.h"
#include "platform/file_reader.h"
#include "platform/font/system_fonts.h"
#include "player/picture_path.h"

namespace {

// Keeps what the probe holds so far: a missing picture has askedPath alone, one refused later has
// path too, so caseDiffers still works for it. Width and height stay 0.
PictureProbe faulty(PictureProbe probe, PictureFault fault, std::string detail) {
    probe.fault = fault;
    probe.detail = std::move(detail);
    return probe;
}

// "is not a PNG file", with what its bytes are where they are a picture of another format, as
// the decoders' own signature tests tell it.
std::string wrongFormatDetail(const std::string& path, const std::string& failure, std::string_view confine) {
    std::string detail = "is " + failure;
    std::size_t longest = 0;
    // The longest signature sets the length, so one read serves every format's test.
    for (const PictureFormat* format : picture_formats) {
        longest = std::max(longest, format->signature_size);
    }
    const FileContents start = read_file_start(path, FileKind::picture, longest, confine);
    for (const PictureFormat* format : picture_formats) {
        // Bytes that match no format add nothing, and the detail stays the plain refusal.
        if (format->has_signature(start.bytes)) {
            detail += ": its bytes are a " + std::string(format->name) + " picture; name it " +
                      withExtension(file_name(path), format->extension);
        }
    }
    return detail;
}

// What a refusal of the file's header makes of the picture for the checker's rules.
PictureFault pictureFault(Fault fault) {
    switch (fault) {
        case Fault::none:
            return PictureFault::none;
        case Fault::linkOutOfNovel:
            return PictureFault::linkOutOfNovel;
        case Fault::missing:
            return PictureFault::missing;
        case Fault::unknownExtension:
            return PictureFault::extension;
        case Fault::notItsFormat:
            return PictureFault::wrongFormat;
        case Fault::overPictureLimits:
            return PictureFault::header;
        // Every Fault not named above lands here, a newly added one included, without a compiler
        // warning.
        default:
            return PictureFault::unreadable;
    }
}

void notePixelCoding(PictureProbe& probe, const PictureFormat& format, const PictureSize& size) {
    constexpr int jpeg_pixel_bits = 24;
    constexpr int gif_pixel_bits = 8;
    // Formats are told apart by address, so format must be the shared object itself; a copy of
    // jpeg_format would be taken for a PNG, as would any format without a branch here.
    if (&format == &jpeg_format) {
        probe.coding = PictureCoding::jpeg;
        probe.pixelBits = jpeg_pixel_bits;
    } else if (&format == &gif_format) {
        probe.coding = PictureCoding::gif;
        probe.pixelBits = gif_pixel_bits;
    } else {
        probe.coding = PictureCoding::png;
        probe.pixelBits = size.pngPixelBits;
    }
}

// The size from the file's header, through the kit's own reader, and why there is none.
PictureProbe readHeader(PictureProbe probe, const PictureFormat& format, std::string_view confine) {
    const PictureSize size = read_picture_file_size(probe.path, format, confine);
    // The detail is made before the probe moves into the result: the order in which a call's
    // arguments are evaluated is the compiler's.
    std::string detail;
    const PictureFault fault = pictureFault(size.failure.fault);
    switch (fault) {
        case PictureFault::none:
            probe.width = size.width;
            probe.height = size.height;
            notePixelCoding(probe, format, size);
            return probe;
        case PictureFault::wrongFormat:
            detail = wrongFormatDetail(probe.path, size.failure.text, confine);
            break;
        case PictureFault::header:
        case PictureFault::linkOutOfNovel:
            detail = "is " + size.failure.text;
            break;
        // Changes the wording only: a Fault::missing from the reader, for a file gone since the
        // path search, keeps its fault.
        default:
            detail = "cannot be read (" + size.failure.text + ")";
            break;
    }
    return faulty(std::move(probe), fault, std::move(detail));
}

}  // namespace

PictureProbe probePicture(const std::string& novelFolder, std::string_view subfolder, std::string_view name) {
    PictureProbe probe;
    probe.askedPath = novelFolder + "/" + std::string(subfolder) + "/" + std::string(name);
    // Tested before the disk is searched; path stays empty, so caseDiffers is false for a refused
    // name.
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
        // Compared in lower case, so Sky.JPEG also gets the advice, with its stem kept: "name it
        // Sky.jpg".
        if (lower_case_extension(probe.path) == ".jpeg") {
            detail += "; name it " + withExtension(file_name(probe.path), ".jpg");
        }
        return faulty(std::move(probe), PictureFault::extension, detail);
    }
    return readHeader(std::move(probe), *format, novelFolder);
}

PictureProbe probePng(const std::string& path, std::string_view novelFolder) {
    PictureProbe probe;
    probe.askedPath = path;
    probe.path = find_path_any_case(path);
    if (probe.path.empty()) {
        // The detail is empty, so the caller has to word a missing file itself.
        return faulty(std::move(probe), PictureFault::missing, "");
    }
    return readHeader(std::move(probe), png_format, novelFolder);
}
