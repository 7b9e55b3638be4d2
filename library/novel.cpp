#include "library/novel.h"

#include <memory>
#include <utility>

#include "platform/whole_file.h"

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

void Novel::readInfo() {
    parseNovelInfo(read_whole_file(folder + "/info.txt"), info);
}

Image* Novel::getThumbnail() {
    if (!thumbnailImage) {
        loadThumbnail();
    }
    return thumbnailImage.get();
}

void Novel::loadThumbnail() {
    if (thumbnailImage) {
        return;
    }
    thumbnailImage = load_png(folder + "/thumbnail.png", thumbnail_location, pixel_format_8888);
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
