#include "library/novel.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// The location word for thumbnails: main memory, swizzled layout.
constexpr int thumbnail_location = 0xa;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The whole file as bytes, up to the first failed read; empty when it cannot be opened or read.
// A folder named info.txt opens but fails its first read, and gives the empty table.
std::string readWholeFile(const std::string& path) {
    std::string bytes;
    const FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return bytes;
    }
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, count);
    }
    return bytes;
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
