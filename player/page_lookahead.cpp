#include "player/page_lookahead.h"

#include <string>

#include "library/novel.h"
#include "platform/kit.h"
#include "player/picture_path.h"
#include "script/commands.h"
#include "script/script.h"

namespace {

// Returns whether the walk goes on past this picture.
bool prefetchPicture(const Novel& novel, std::string_view folder, std::string_view fileName, int format,
                     int& pictures) {
    if (staysInsideNovelFolder(fileName)) {
        prefetch_image(novel.filePath(folder, fileName), format);
        ++pictures;
    }
    // More than the kit keeps would only push out the first pictures of the page.
    return pictures < image_lookahead_limit;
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
            if (!prefetchPicture(novel, "background", background->fileName, pixel_format_5650, pictures)) {
                return;
            }
        } else if (const auto* foreground = dynamic_cast<const SetImgCommand*>(command)) {
            if (!prefetchPicture(novel, "foreground", foreground->fileName, pixel_format_5551, pictures)) {
                return;
            }
        }
    }
}
