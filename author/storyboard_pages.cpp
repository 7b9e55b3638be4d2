/*
 * Counts and describes pages straight from a script's command list, where a command that waits
 * closes a page. Ranges of commands are half open, so endCommand may equal the list's size but not
 * pass it.
 */
#include "author/storyboard_pages.h"

#include <cstdio>

#include "player/picture_loading.h"
#include "script/commands.h"

namespace {

// Blank and comment lines do nothing a page shows.
bool acts(const Command& command) {
    // The cast yields null for any command that is not a NoOpCommand, and such a command counts as
    // acting.
    return dynamic_cast<const NoOpCommand*>(&command) == nullptr;
}

}  // namespace

std::string pageFileName(uint64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "page-%04llu.png", static_cast<unsigned long long>(number));
    return name;
}

uint64_t countPages(const CommandList& commands) {
    uint64_t pages = 0;
    bool pageActs = false;
    for (const auto& command : commands) {
        if (command->waits()) {
            ++pages;
            pageActs = false;
        } else {
            pageActs = pageActs || acts(*command);
        }
    }
    // Two waiting commands followed by a comment give 2, followed by a picture load 3; an empty
    // list gives 1.
    return pages + (pageActs || pages == 0 ? 1 : 0);
}

// An empty range gives false.
bool anyCommandActs(const CommandList& commands, std::size_t firstCommand, std::size_t endCommand) {
    for (std::size_t index = firstCommand; index < endCommand; ++index) {
        if (acts(*commands[index])) {
            return true;
        }
    }
    return false;
}

StoryboardPage describePage(uint64_t number, const CommandList& commands, std::size_t firstCommand,
                            std::size_t endCommand) {
    StoryboardPage page{number, firstCommand, endCommand, {}};
    for (std::size_t index = firstCommand; index < endCommand; ++index) {
        if (const std::optional<PictureName> picture = commands[index]->loads()) {
            page.pictures.push_back(std::string(loadingOf(picture->layer).folder) + "/" +
                                    std::string(picture->fileName));
        }
    }
    return page;
}
