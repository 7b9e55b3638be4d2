#include "player/page_lookahead.h"

#include <string>

#include "library/novel.h"
#include "platform/kit.h"
#include "player/picture_path.h"
#include "script/commands.h"
#include "script/script.h"

namespace {

// Counts the picture if it is asked for; returns whether the walk goes on past it: more than
// the kit keeps would only push out the first pictures of the page.
bool countPicture(bool asked, int& pictures) {
    pictures += asked ? 1 : 0;
    return pictures < image_lookahead_limit;
}

// A background is always scaled to the whole screen, so its copy is made ahead too; a
// foreground's size depends on its own, which is known only once it is decoded.
bool prefetchBackground(const Novel& novel, std::string_view fileName, int& pictures) {
    const bool asked = staysInsideNovelFolder(fileName);
    if (asked) {
        prefetch_scaled_image(novel.filePath("background", fileName), pixel_format_5650, screen_width,
                              screen_height, pixel_format_5650);
    }
    return countPicture(asked, pictures);
}

bool prefetchForeground(const Novel& novel, std::string_view fileName, int& pictures) {
    const bool asked = staysInsideNovelFolder(fileName);
    if (asked) {
        prefetch_image(novel.filePath("foreground", fileName), pixel_format_5551);
    }
    return countPicture(asked, pictures);
}

}  // namespace

void prefetchNextPage(const Script& script, const Novel& novel) {
    int pictures = 0;
    for (std::size_t index = static_cast<std::size_t>(script.next); index < script.commands.size(); ++index) {
        const Command* command = script.commands[index].get();
        if (const auto* text = dynamic_cast<const TextCommand*>(command)) {
            if (!text->autoAdvance) {
                return;
            }
        } else if (const auto* background = dynamic_cast<const BgLoadCommand*>(command)) {
            if (!prefetchBackground(novel, background->fileName, pictures)) {
                return;
            }
        } else if (const auto* foreground = dynamic_cast<const SetImgCommand*>(command)) {
            if (!prefetchForeground(novel, foreground->fileName, pictures)) {
                return;
            }
        }
    }
}
