#pragma once
// The kit's cache of finished pictures (load_scaled_image in platform/kit.h): the scaled copies
// made last, by file, file status, formats and size, within kit_settings().picture_cache_budget
// bytes, the least recently used going first.

#include <string_view>

#include "platform/file_stamp.h"
#include "platform/kit.h"

// What a copy is made from and to.
struct CachedPictureKey {
    std::string_view path;
    FileStamp stamp;
    int format = 0;  // of the picture as loaded
    int scaled_format = 0;
};

// A copy of the finished picture that size_for asks of the file's picture as loaded, where the
// cache holds one, and that picture's size in source; it becomes the most recently used.
// Counted as a hit or a miss.
ImageHandle cached_picture(const CachedPictureKey& key, const ScaledSizeFor& size_for, ScaledSize* source);
// Whether the cache holds the finished picture of that size, without counting or using it.
bool holds_picture(const CachedPictureKey& key, ScaledSize size);
// Keeps a copy of the finished picture, made from a picture of source size; older ones go while
// the budget is short. One larger than the whole budget is not kept.
void keep_picture(const CachedPictureKey& key, ScaledSize source, const Image& finished);
