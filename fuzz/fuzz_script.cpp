// Reads any bytes as a novel's main.scr, both through the file reader and line by line through
// the line parser, and checks that the two agree on every command and that the script's pages
// follow one another over every command, each holding the commands it is made of. Nothing is
// executed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "scratch_folder.h"
#include "script/line_parser.h"
#include "script/pages.h"
#include "script/script.h"

namespace {

// The novel's folder is given whole, so the working folder stays as libFuzzer set it.
const std::string& novelFolder() {
    static const std::string folder = [] {
        const std::filesystem::path path = scratchFolder() / "novels" / "F";
        std::filesystem::create_directories(path / "script");
        return path.string();
    }();
    return folder;
}

// The line at the front of rest, up to its line feed and cut at a NUL byte; rest moves past it.
std::string_view takeLine(std::string_view& rest) {
    const std::size_t feed = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, feed);
    rest.remove_prefix(std::min(feed + 1, rest.size()));
    return line.substr(0, std::min(line.find('\0'), line.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    writeScratchFile(novelFolder() + "/script/main.scr", bytes);

    Script script(novelFolder() + "/script/main.scr");

    std::string_view rest = bytes;
    std::size_t index = 0;
    while (!rest.empty()) {
        const ScriptCommand command = parseLine(takeLine(rest));
        if (index >= script.commandList().size()) {
            std::abort();
        }
        const ScriptCommand loadedCommand = script.commandList()[index];
        const Command& parsed = *command;
        const Command& loaded = *loadedCommand;
        if (typeid(parsed) != typeid(loaded)) {
            std::abort();
        }
        ++index;
    }
    if (index != script.commandList().size()) {
        std::abort();
    }
    std::size_t pageStart = 0;
    std::size_t lastPageStart = 0;
    PageWalk walk(script);
    while (const std::optional<Page> page = walk.next()) {
        if (page->firstCommand != pageStart || page->endCommand <= page->firstCommand) {
            std::abort();
        }
        lastPageStart = std::exchange(pageStart, page->endCommand);
    }
    const std::size_t commands = script.commandList().size();
    if (pageStart != commands ||
        (commands > 0 && pageHolding(script, commands - 1).firstCommand != lastPageStart)) {
        std::abort();
    }
    return 0;
}
