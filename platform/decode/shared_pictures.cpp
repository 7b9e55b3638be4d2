/*
 * Keeps a list of finished pictures whose pixels some image still holds, and hands out new images
 * over those same pixels. share_picture adds an entry and shared_picture looks one up by file,
 * formats and scaled size; both first drop the entries whose pixels are gone. The entries hold
 * weak references, so the list never prolongs the life of any pixels.
 */
#include "platform/decode/shared_pictures.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/image_copy.h"

namespace {

struct SharedPicture {
    std::string path;
    FileStamp stamp;
    int format;
    int scaled_format;
    ScaledSize source;
    ScaledSize size;
    // Not kept alive from here: the pixels go with the last image over them.
    std::weak_ptr<ImagePixels> pixels;

    // Leaves the size out, so several entries can match one key, each for a different scaled size.
    // The path is compared last, after the cheaper fields.
    bool sameFile(const CachedPictureKey& key) const {
        return format == key.format && scaled_format == key.scaled_format && stamp == key.stamp &&
               path == key.path;
    }
};

// One entry per distinct picture held: a scene of thousands of foregrounds made of a few
// pictures walks a few entries.
std::vector<SharedPicture> pictures;

void forget_released() {
    std::erase_if(pictures, [](const SharedPicture& picture) { return picture.pixels.expired(); });
}

}  // namespace

ImageHandle shared_picture(const CachedPictureKey& key, const ScaledSizeFor& size_for, ScaledSize* source) {
    forget_released();
    // Any entry of the file will do here: it supplies the source size, without which size_for
    // cannot tell the size wanted.
    const auto sameFile = std::find_if(pictures.begin(), pictures.end(),
                                       [&](const SharedPicture& picture) { return picture.sameFile(key); });
    if (sameFile == pictures.end()) {
        return nullptr;
    }
    const ScaledSize size = size_for(sameFile->source.width, sameFile->source.height);
    // With an 800 by 600 source held only at 400 by 300, a request that works out to 200 by 150
    // passes the first search, fails this one and gets null.
    const auto found = std::find_if(pictures.begin(), pictures.end(), [&](const SharedPicture& picture) {
        return picture.sameFile(key) && picture.size.width == size.width &&
               picture.size.height == size.height;
    });
    if (found == pictures.end()) {
        return nullptr;
    }
    // Locking takes a share in the pixels, so they cannot go before the new image holds them.
    std::shared_ptr<ImagePixels> pixels = found->pixels.lock();
    if (!pixels) {
        return nullptr;
    }
    *source = found->source;
    return image_sharing_pixels(std::move(pixels), static_cast<uint16_t>(size.width),
                                static_cast<uint16_t>(size.height), key.scaled_format);
}

// Adds an entry without looking for an equal one; of two equal entries, the lookup finds the
// older. The path is copied, so the entry does not depend on the key's storage.
void share_picture(const CachedPictureKey& key, ScaledSize source, const Image& finished) {
    forget_released();
    pictures.push_back({std::string(key.path),
                        key.stamp,
                        key.format,
                        key.scaled_format,
                        source,
                        {finished.width, finished.height},
                        finished.pixels});
}
