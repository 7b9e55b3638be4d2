/*
 * Looks ahead from the script's next index without moving it, so the coming run still starts
 * there.
 */
#include "script/page_plan.h"

#include <cstddef>

#include "script/script.h"

void forEachPictureOfNextPage(const Script& script, const std::function<bool(const PictureName&)>& visit) {
    const CommandList& commands = script.commandList();
    for (std::size_t index = static_cast<std::size_t>(script.nextIndex()); index < commands.size(); ++index) {
        const Command& command = *commands[index];
        if (const std::optional<PictureName> picture = command.loads(); picture && !visit(*picture)) {
            return;
        }
        // Tested last, because the waiting command itself belongs to the page.
        if (command.waits()) {
            return;
        }
    }
}
