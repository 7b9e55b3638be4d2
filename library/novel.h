#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/novel_info.h"
#include "platform/file_stamp.h"
#include "platform/kit.h"

// One novel of the catalogue: its folder, the table of its info.txt and its thumbnail.
class Novel {
public:
    // Reads folder/info.txt at once; the thumbnail waits for its first getThumbnail.
    explicit Novel(std::string folder);
    virtual ~Novel();

    void readInfo();
    // The thumbnail, loading it first if it is not loaded; null while it cannot be loaded.
    Image* getThumbnail();
    // Loads the part of thumbnail.png that the selection screen can show. A load that failed is
    // tried again only once the file's stamp differs from the one it failed with.
    void loadThumbnail();
    void releaseThumbnail();
    // folder + "/" + subfolder + "/" + name, joined as they stand.
    std::string filePath(std::string_view subfolder, std::string_view name) const;
    // The novel's own name: its entry in novels/, the last part of folder.
    std::string_view entryName() const;

    NovelInfo info;
    std::string folder;  // "novels/" and the entry name, no trailing slash
    ImageHandle thumbnailImage;

private:
    // The stamp of thumbnail.png when its last load failed.
    std::optional<FileStamp> failedThumbnail;
};

using NovelList = std::deque<std::unique_ptr<Novel>>;

// Lists novels/ and appends a Novel for every entry that holds an info.txt, logging each.
void scanNovels(NovelList& novels);
// The entries of novels/ that the scan considers, as paths ("novels/" and the name), in the
// order it lists them: all but "." and "..".
std::vector<std::string> catalogueEntries();
// Whether the entry at path is a novel: it holds an info.txt.
bool isNovelFolder(const std::string& path);
// The bytes the handheld's selection screen holds in thumbnails while the novel in folder plays:
// those of the novels listed beside it, from the first to two below it, as a reader who
// scrolled down to it has loaded them (format 3, each side rounded as the handheld's kit does).
uint64_t handheldThumbnailBytes(const std::string& folder);
