#include "library/novel.h"

#include <iostream>
#include <memory>
#include <utility>

#include "library/card_path.h"
#include "library/selection_layout.h"
#include "platform/console.h"
#include "platform/file_reader.h"
#include "platform/log_text.h"

namespace {

// The location word for thumbnails: main memory, swizzled layout.
constexpr int thumbnail_location = 0xa;

}  // namespace

Novel::Novel(std::string folder) : folder(std::move(folder)) {
    readInfo();
}

Novel::~Novel() {
    releaseThumbnail();
}

// A file that is there but cannot be taken for an info.txt is named in the log; the novel is
// listed with an empty table all the same.
void Novel::readInfo() {
    const std::string path = folder + "/info.txt";
    const FileContents file = read_file(path, FileKind::info, folder);
    if (!file.read() && file.fault != FileFault::missing) {
        std::cout << "Couldn't read info file: " << log_text(path) << " (" << file.reason << ")" << std::endl;
    }
    parseNovelInfo(file.bytes, info);
}

Image* Novel::getThumbnail() {
    if (!thumbnailImage) {
        loadThumbnail();
    }
    return thumbnailImage.get();
}

// The selection screen asks at every frame, so a broken file would otherwise be decoded again
// at every frame. A missing thumbnail is no fault and is not logged.
void Novel::loadThumbnail() {
    if (thumbnailImage) {
        return;
    }
    // A name that differs from the file's only in case opens the file, as on the memory card.
    // Looking for it lists the folder, so a thumbnail missing in every case is not looked for
    // again while thumbnail.png stays missing.
    const std::string asked = folder + "/thumbnail.png";
    const FileStamp askedStamp = file_stamp(asked);
    if (failedThumbnail == askedStamp) {
        return;
    }
    const std::string path = askedStamp.regular ? asked : cardPath(asked);
    const FileStamp stamp = path == asked ? askedStamp : file_stamp(path);
    if (failedThumbnail == stamp) {
        return;
    }
    thumbnailImage =
        load_png_part(path, thumbnail_location, pixel_format_8888, selection_layout::shown_thumbnail_width,
                      selection_layout::shown_thumbnail_height, folder);
    if (thumbnailImage) {
        failedThumbnail.reset();
        logCardPath(asked, path);
        return;
    }
    failedThumbnail = stamp;
    if (file_status(path)) {
        std::cout << "Couldn't load thumbnail: " << log_text(path) << " (" << image_load_failure() << ")"
                  << std::endl;
    }
}

void Novel::releaseThumbnail() {
    thumbnailImage.reset();
}

std::string Novel::filePath(std::string_view subfolder, std::string_view name) const {
    std::string path = folder;
    path += '/';
    path += subfolder;
    path += '/';
    path += name;
    return path;
}

std::string_view Novel::entryName() const {
    const std::string_view path = folder;
    return path.substr(path.rfind('/') + 1);
}
