#include "player/page_lookahead.h"

#include <string>

#include "library/card_path.h"
#include "library/novel.h"
#include "platform/file_reader.h"
#include "player/picture_loading.h"
#include "player/picture_path.h"
#include "script/pages.h"

void prefetchNextPage(const Script& script, const Novel& novel, PictureFactors factors,
                      ForegroundBudget foregrounds, DecodeStart start) {
    int pictures = 0;
    pageFrom(script, static_cast<std::size_t>(script.nextIndex()))
        .forEachPicture([&](const PictureName& picture) {
            // A new background starts its scene without foregrounds, whether or not it loads.
            if (picture.layer == PictureLayer::Background) {
                foregrounds.clear();
            }
            // A name the play screen refuses is not asked for, and takes no place among those kept.
            if (!staysInsideNovelFolder(picture.fileName)) {
                return true;
            }
            const LayerLoading& loading = loadingOf(picture.layer);
            const std::string path = cardPath(novel.filePath(loading.folder, picture.fileName));
            // Nor is a file linked out of the novel's folder, which the play screen refuses unread.
            if (confinement_refusal(path, novel.folder)) {
                return true;
            }
            // The size, read from the header as the play screen will decode the picture, sizes its
            // copy and, for a background, the foregrounds after it; one that cannot be read leaves
            // the factors alone, as a background that cannot be loaded does.
            ScaledSize own;
            if (read_image_size(path, &own.width, &own.height, novel.folder)) {
                const ScaledSize shown = shownSize(picture.layer, own, factors);
                if (picture.layer == PictureLayer::Foreground) {
                    if (foregrounds.refusal(path, own.width, own.height, shown.width, shown.height)) {
                        return true;
                    }
                    // One that will share a picture shown already needs no decode, and counts as one
                    // of the page's, so that a scene of thousands is not walked to its end.
                    const bool shared = foregrounds.sharesShownPicture(path, shown.width, shown.height);
                    foregrounds.add(path, shown.width, shown.height);
                    if (shared) {
                        return ++pictures < image_lookahead_limit;
                    }
                }
                prefetch_scaled_image(path, loading.format, shown.width, shown.height, loading.scaledFormat,
                                      start);
                factors = factorsAfter(picture.layer, own, factors);
            } else {
                prefetch_image(path, loading.format, start);
            }
            // More than the kit keeps would only push out the first pictures of the page.
            return ++pictures < image_lookahead_limit;
        });
}
