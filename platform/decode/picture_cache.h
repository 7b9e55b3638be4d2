#pragma once
// The kit's cache of finished pictures (load_scaled_image in platform/kit.h): the scaled copies
// made last, by file, file status, formats and size, within the run's picture_cache_budget
// bytes, the least recently used going first.

#include <list>
#include <string>
#include <string_view>

#include "platform/file_stamp.h"
#include "platform/kit.h"
#include "platform/kit_settings.h"
#include "platform/owning_thread.h"

// What a copy is made from and to.
struct CachedPictureKey {
    std::string_view path;
    FileStamp stamp;
    int format = 0;  // of the picture as loaded
    int scaled_format = 0;
};

// Used on the thread that made it only: its list has no lock.
class PictureCache {
public:
    // settings: those of the run, which outlive the cache.
    explicit PictureCache(const KitSettings& settings);

    // A copy of the finished picture that size_for asks of the file's picture as loaded, where
    // the cache holds one, and that picture's size in source; it becomes the most recently used.
    // Counted as a hit or a miss. A budget made smaller since holds from here on.
    ImageHandle find(const CachedPictureKey& key, const ScaledSizeFor& size_for, ScaledSize* source);
    // Whether the cache holds the finished picture of that size, without counting or using it.
    bool holds(const CachedPictureKey& key, ScaledSize size) const;
    // Keeps a copy of the finished picture, made from a picture of source size, in place of one
    // of an older file or of the same size; older ones go while the budget is short. One larger
    // than the whole budget is not kept.
    void keep(const CachedPictureKey& key, ScaledSize source, const Image& finished);
    int hits() const;
    int misses() const;

private:
    struct CachedPicture {
        std::string path;
        FileStamp stamp;
        int format;
        int scaled_format;
        ScaledSize source;
        ImageHandle finished;  // left out of live_image_count: the program never holds it
        std::size_t bytes;

        bool sameFile(const CachedPictureKey& key) const;
        bool sameCopy(const CachedPictureKey& key, ScaledSize size) const;
    };

    void dropOldestUntil(std::size_t budget);

    const KitSettings& settings;
    const OwningThread owner;
    // Most recently used first. A page holds a few pictures and the budget a few dozen, so a walk
    // over the list costs nothing beside one decode.
    std::list<CachedPicture> pictures;
    std::size_t bytesKept = 0;
    int hitCount = 0;
    int missCount = 0;
};
