#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "library/novel_info.h"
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
    void loadThumbnail();
    void releaseThumbnail();
    // folder + "/" + subfolder + "/" + name, joined as they stand.
    std::string filePath(std::string_view subfolder, std::string_view name) const;

    NovelInfo info;
    std::string folder;  // "novels/" and the entry name, no trailing slash
    ImageHandle thumbnailImage;
};

using NovelList = std::deque<std::unique_ptr<Novel>>;

// Lists novels/ and appends a Novel for every entry that holds an info.txt, logging each.
void scanNovels(NovelList& novels);
