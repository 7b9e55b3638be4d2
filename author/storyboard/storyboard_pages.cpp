/*
 * Turns the pages that PageWalk finds in a script into the storyboard's count and its page
 * records.
 */
#include "author/storyboard/storyboard_pages.h"

#include <cstdio>

#include "player/picture_loading.h"

std::string pageFileName(uint64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "page-%04llu.png", static_cast<unsigned long long>(number));
    return name;
}

uint64_t countPages(const Script& script) {
    uint64_t pages = 0;
    PageWalk walk(script);
    while (const std::optional<Page> page = walk.next()) {
        // A stretch that neither waits nor acts, such as closing comment lines, adds no page.
        pages += page->waits || page->acts ? 1 : 0;
    }
    return pages == 0 ? 1 : pages;
}

StoryboardPage describePage(uint64_t number, const Page& page) {
    StoryboardPage described{number, page.firstCommand, page.endCommand, {}};
    page.forEachPicture([&described](const PictureName& picture) {
        // The folder comes from the picture's layer, giving paths such as "background/room.png".
        described.pictures.push_back(std::string(loadingOf(picture.layer).folder) + "/" +
                                     std::string(picture.fileName));
        return true;
    });
    return described;
}
