/*
 * Keeps copies of scaled pictures in a list ordered by use, and hands out further copies of them.
 * find() moves what it returns to the front, keep() adds at the front, and both drop from the back
 * while the bytes exceed the budget. bytesKept must equal the sum of the entries' bytes, so each
 * insertion and removal adjusts it. The public calls check that they run on the owning thread.
 */
#include "platform/decode/picture_cache.h"

#include <algorithm>

#include "platform/raster/image_copy.h"
#include "platform/raster/image_count.h"

// The path is compared last, after the cheaper numbers have ruled out most entries.
bool PictureCache::CachedPicture::sameFile(const CachedPictureKey& key) const {
    return format == key.format && scaled_format == key.scaled_format && stamp == key.stamp &&
           path == key.path;
}

bool PictureCache::CachedPicture::sameCopy(const CachedPictureKey& key, ScaledSize size) const {
    return sameFile(key) && finished->width == size.width && finished->height == size.height;
}

PictureCache::PictureCache(const KitSettings& settings) : settings(settings) {}

// With a budget of 100 and 130 bytes kept, dropping a last entry of 20 leaves 110, and dropping
// the next of 15 leaves 95, where it stops.
void PictureCache::dropOldestUntil(std::size_t budget) {
    while (bytesKept > budget && !pictures.empty()) {
        bytesKept -= pictures.back().bytes;
        pictures.pop_back();
    }
}

ImageHandle PictureCache::find(const CachedPictureKey& key, const ScaledSizeFor& size_for,
                               ScaledSize* source) {
    owner.check();
    dropOldestUntil(settings.picture_cache_budget);
    // Any copy of this file will do at first: its source size is what size_for needs to tell which
    // scaled size to search for.
    const auto sameFile = std::find_if(pictures.begin(), pictures.end(),
                                       [&](const CachedPicture& picture) { return picture.sameFile(key); });
    if (sameFile == pictures.end()) {
        ++missCount;
        return nullptr;
    }
    *source = sameFile->source;
    const ScaledSize size = size_for(source->width, source->height);
    const auto found = std::find_if(pictures.begin(), pictures.end(), [&](const CachedPicture& picture) {
        return picture.sameCopy(key, size);
    });
    if (found == pictures.end()) {
        ++missCount;
        return nullptr;
    }
    // Splicing relinks the entry without copying it, so the iterator stays valid for the return
    // below.
    pictures.splice(pictures.begin(), pictures, found);
    ++hitCount;
    return copy_of_image(*found->finished);
}

bool PictureCache::holds(const CachedPictureKey& key, ScaledSize size) const {
    owner.check();
    return std::any_of(pictures.begin(), pictures.end(),
                       [&](const CachedPicture& picture) { return picture.sameCopy(key, size); });
}

void PictureCache::keep(const CachedPictureKey& key, ScaledSize source, const Image& finished) {
    owner.check();
    const std::size_t budget = settings.picture_cache_budget;
    const std::size_t bytes = pixel_bytes(finished);
    // Returns before anything is erased, so a picture too large to keep pushes no others out.
    if (bytes > budget) {
        return;
    }
    // With copies of 100 x 50 and 200 x 100 held, keeping a new 100 x 50 under the same stamp
    // replaces the first alone; under another stamp both go, as they show the older file.
    std::erase_if(pictures, [&](const CachedPicture& picture) {
        const bool replaced = picture.path == key.path && picture.format == key.format &&
                              picture.scaled_format == key.scaled_format &&
                              (picture.stamp != key.stamp || (picture.finished->width == finished.width &&
                                                              picture.finished->height == finished.height));
        bytesKept -= replaced ? picture.bytes : 0;
        return replaced;
    });
    ImageHandle copy = copy_of_image(finished);
    uncount_image(*copy);
    pictures.push_front(
        {std::string(key.path), key.stamp, key.format, key.scaled_format, source, std::move(copy), bytes});
    bytesKept += bytes;
    // The new entry is at the front and fits the budget by itself, so it is never the one dropped.
    dropOldestUntil(budget);
}

int PictureCache::hits() const {
    owner.check();
    return hitCount;
}

int PictureCache::misses() const {
    owner.check();
    return missCount;
}
