/*
 * Cuts a script into pages and rebuilds the stage for a place in it. PageWalk does the cutting and
 * pageFrom and pageHolding take their pages from it, while replayBefore goes over the commands
 * directly. Pages and walks refer to the script's command list, so the script must outlive them.
 */
#include "script/pages.h"

#include <algorithm>

#include "script/stage.h"

void Page::forEachPicture(const std::function<bool(const PictureName&)>& visit) const {
    for (std::size_t index = firstCommand; index < endCommand; ++index) {
        const ScriptCommand command = (*commands)[index];
        if (const std::optional<PictureName> picture = command->loads(); picture && !visit(*picture)) {
            return;
        }
    }
}

// The names view the script's bytes, not the page, so they stay valid after the page is gone.
std::vector<PictureName> Page::pictures() const {
    std::vector<PictureName> names;
    forEachPicture([&names](const PictureName& picture) {
        names.push_back(picture);
        return true;
    });
    return names;
}

PageWalk::PageWalk(const Script& script, std::size_t firstCommand)
    : commands(script.commandList()), position(std::min(firstCommand, script.commandList().size())) {}

std::optional<Page> PageWalk::next() {
    if (position >= commands.size()) {
        return std::nullopt;
    }
    Page page{position, position, false, false, &commands};
    // The waiting command is counted in before the loop stops. If of three commands the first and
    // last wait, the pages are 0 to 1 and 1 to 3, ends excluded.
    while (page.endCommand < commands.size() && !page.waits) {
        const ScriptCommand command = commands[page.endCommand++];
        page.acts = page.acts || command->acts();
        page.waits = command->waits();
    }
    position = page.endCommand;
    return page;
}

namespace {

Page endPage(const Script& script) {
    const std::size_t end = script.commandList().size();
    return Page{end, end, false, false, &script.commandList()};
}

}  // namespace

Page pageFrom(const Script& script, std::size_t firstCommand) {
    return PageWalk(script, firstCommand).next().value_or(endPage(script));
}

// Walks from the first command, since where a page begins depends on the waits before it.
Page pageHolding(const Script& script, std::size_t index) {
    PageWalk walk(script);
    while (const std::optional<Page> page = walk.next()) {
        if (index < page->endCommand) {
            return *page;
        }
    }
    return endPage(script);
}

void replayBefore(const Script& script, std::size_t index, Stage& stage) {
    const CommandList& commands = script.commandList();
    const std::size_t end = std::min(index, commands.size());
    // Every picture before the last background up to index is replaced or cleared by it.
    std::size_t lastBackground = 0;
    // With no background found, lastBackground stays 0 and the second pass skips nothing.
    for (std::size_t position = 0; position < end; ++position) {
        const ScriptCommand command = commands[position];
        if (const std::optional<PictureName> picture = command->loads();
            picture && picture->layer == PictureLayer::Background) {
            lastBackground = position;
        }
    }
    for (std::size_t position = 0; position < end; ++position) {
        const ScriptCommand command = commands[position];
        // With backgrounds at 2 and 6, a foreground at 4 and index 8, commands 2 and 4 are skipped
        // and 6 runs. Texts load nothing, so they all run.
        if (position < lastBackground && command->loads()) {
            continue;
        }
        command->execute(stage);
    }
}
