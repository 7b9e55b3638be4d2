#include "platform/decode/picture_cache.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <string>

#include "platform/kit_settings.h"
#include "platform/raster/image_copy.h"
#include "platform/raster/image_count.h"

namespace {

struct CachedPicture {
    std::string path;
    FileStamp stamp;
    int format;
    int scaled_format;
    ScaledSize source;
    ImageHandle finished;  // left out of live_image_count: the program never holds it
    std::size_t bytes;

    bool sameFile(const CachedPictureKey& key) const {
        return format == key.format && scaled_format == key.scaled_format && stamp == key.stamp &&
               path == key.path;
    }
    bool sameCopy(const CachedPictureKey& key, ScaledSize size) const {
        return sameFile(key) && finished->width == size.width && finished->height == size.height;
    }
};

// Most recently used first. A page holds a few pictures and the budget a few dozen, so a walk
// over the list costs nothing beside one decode.
std::list<CachedPicture> pictures;
std::size_t bytes_kept = 0;
std::atomic<int> hits{0};
std::atomic<int> misses{0};

void drop_oldest_until(std::size_t budget) {
    while (bytes_kept > budget && !pictures.empty()) {
        bytes_kept -= pictures.back().bytes;
        pictures.pop_back();
    }
}

}  // namespace

ImageHandle cached_picture(const CachedPictureKey& key, const ScaledSizeFor& size_for, ScaledSize* source) {
    // A budget made smaller since holds from the next picture on.
    drop_oldest_until(kit_settings().picture_cache_budget);
    const auto sameFile = std::find_if(pictures.begin(), pictures.end(),
                                       [&](const CachedPicture& picture) { return picture.sameFile(key); });
    if (sameFile == pictures.end()) {
        ++misses;
        return nullptr;
    }
    *source = sameFile->source;
    const ScaledSize size = size_for(source->width, source->height);
    const auto found = std::find_if(pictures.begin(), pictures.end(), [&](const CachedPicture& picture) {
        return picture.sameCopy(key, size);
    });
    if (found == pictures.end()) {
        ++misses;
        return nullptr;
    }
    pictures.splice(pictures.begin(), pictures, found);
    ++hits;
    return copy_of_image(*found->finished);
}

bool holds_picture(const CachedPictureKey& key, ScaledSize size) {
    return std::any_of(pictures.begin(), pictures.end(),
                       [&](const CachedPicture& picture) { return picture.sameCopy(key, size); });
}

void keep_picture(const CachedPictureKey& key, ScaledSize source, const Image& finished) {
    const std::size_t budget = kit_settings().picture_cache_budget;
    const std::size_t bytes = pixel_bytes(finished);
    if (bytes > budget) {
        return;
    }
    std::erase_if(pictures, [&](const CachedPicture& picture) {
        const bool replaced = picture.path == key.path && picture.format == key.format &&
                              picture.scaled_format == key.scaled_format &&
                              (picture.stamp != key.stamp || (picture.finished->width == finished.width &&
                                                              picture.finished->height == finished.height));
        bytes_kept -= replaced ? picture.bytes : 0;
        return replaced;
    });
    ImageHandle copy = copy_of_image(finished);
    uncount_image(*copy);
    pictures.push_front(
        {std::string(key.path), key.stamp, key.format, key.scaled_format, source, std::move(copy), bytes});
    bytes_kept += bytes;
    drop_oldest_until(budget);
}

int picture_cache_hits() {
    return hits;
}

int picture_cache_misses() {
    return misses;
}
