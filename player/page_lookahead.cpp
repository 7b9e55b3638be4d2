#include "player/page_lookahead.h"

#include <cstdint>
#include <string>

#include "library/card_path.h"
#include "library/novel.h"
#include "platform/kit.h"
#include "player/picture_path.h"
#include "script/commands.h"
#include "script/picture_sizing.h"
#include "script/script.h"

namespace {

// Counts the picture if it is asked for; returns whether the walk goes on past it: more than
// the kit keeps would only push out the first pictures of the page.
bool countPicture(bool asked, int& pictures) {
    pictures += asked ? 1 : 0;
    return pictures < image_lookahead_limit;
}

// A background is always scaled to the whole screen; its size, read from its header as
// loadBackground will decode it, gives the factors after it, and one that cannot be read leaves
// them alone.
bool prefetchBackground(const Novel& novel, std::string_view fileName, PictureFactors& factors,
                        int& pictures) {
    const bool asked = staysInsideNovelFolder(fileName);
    if (asked) {
        const std::string path = cardPath(novel.filePath("background", fileName));
        prefetch_scaled_image(path, pixel_format_5650, screen_width, screen_height, pixel_format_5650);
        int width = 0;
        int height = 0;
        if (read_image_size(path, &width, &height)) {
            factors = factorsAfterBackground(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
        }
    }
    return countPicture(asked, pictures);
}

// A foreground is scaled by the factors of the background before it, as addForeground does.
bool prefetchForeground(const Novel& novel, std::string_view fileName, const PictureFactors& factors,
                        int& pictures) {
    const bool asked = staysInsideNovelFolder(fileName);
    if (asked) {
        const std::string path = cardPath(novel.filePath("foreground", fileName));
        int width = 0;
        int height = 0;
        if (read_image_size(path, &width, &height)) {
            prefetch_scaled_image(path, pixel_format_5551,
                                  scaledSide(static_cast<uint16_t>(width), factors.x),
                                  scaledSide(static_cast<uint16_t>(height), factors.y), pixel_format_5551);
        } else {
            prefetch_image(path, pixel_format_5551);
        }
    }
    return countPicture(asked, pictures);
}

}  // namespace

void prefetchNextPage(const Script& script, const Novel& novel, PictureFactors factors) {
    int pictures = 0;
    const CommandList& commands = script.commandList();
    for (std::size_t index = static_cast<std::size_t>(script.nextIndex()); index < commands.size(); ++index) {
        const Command* command = commands[index].get();
        if (const auto* text = dynamic_cast<const TextCommand*>(command)) {
            if (!text->autoAdvance) {
                return;
            }
        } else if (const auto* background = dynamic_cast<const BgLoadCommand*>(command)) {
            if (!prefetchBackground(novel, background->fileName, factors, pictures)) {
                return;
            }
        } else if (const auto* foreground = dynamic_cast<const SetImgCommand*>(command)) {
            if (!prefetchForeground(novel, foreground->fileName, factors, pictures)) {
                return;
            }
        }
    }
}
