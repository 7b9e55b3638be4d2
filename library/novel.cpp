#include "library/novel.h"

#include <fstream>
#include <iterator>
#include <utility>

namespace {

// The location word for thumbnails: main memory, swizzled layout.
constexpr int thumbnail_location = 0xa;

// The whole file as bytes; empty when it cannot be opened or read (a folder, for one).
std::string readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::string();
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

Novel::Novel(std::string folder) : folder(std::move(folder)) {
    readInfo();
}

Novel::~Novel() {
    releaseThumbnail();
}

void Novel::readInfo() {
    parseNovelInfo(readWholeFile(folder + "/info.txt"), info);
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
