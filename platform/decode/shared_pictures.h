#pragma once
// The finished pictures that load_scaled_image handed out and the program still holds. Asked
// for again while one is held, with its file unchanged, the same formats and the same size, a
// picture shares that one's pixels instead of being decoded, scaled or copied anew, so that the
// memory of a scene grows with the distinct pictures it shows, not with the calls.

#include "platform/decode/picture_cache.h"
#include "platform/kit.h"

// A new image over the pixels of the finished picture that size_for asks of the file's picture
// as loaded, where the program still holds one, and that picture's size in source; null where
// it holds none.
ImageHandle shared_picture(const CachedPictureKey& key, const ScaledSizeFor& size_for, ScaledSize* source);
// Offers the pixels of a finished picture, made from a picture of source size, to the calls
// after it for as long as an image holds them.
void share_picture(const CachedPictureKey& key, ScaledSize source, const Image& finished);
