#include "script/script.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "platform/console.h"
#include "platform/file_reader.h"
#include "platform/log_text.h"
#include "script/line_parser.h"

namespace {

// How many bytes come before the first byte of the given value; all of them when none is.
std::size_t lengthBefore(std::string_view bytes, char value) {
    const void* found = std::memchr(bytes.data(), value, bytes.size());
    return found == nullptr ? bytes.size()
                            : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
}

}  // namespace

Script::Script(const std::string& path) {
    load(path);
}

// Commands go in file order, front to back, before the list itself.
Script::~Script() {
    for (std::unique_ptr<Command>& command : commands) {
        command.reset();
    }
}

void Script::load(const std::string& path) {
    // A missing script is an empty one; a file that cannot be taken for a script is named in
    // the log.
    const FileContents file = read_file(path, FileKind::script);
    if (!file.read() && file.fault != FileFault::missing) {
        std::cout << "Couldn't read script: " << log_text(path) << " (" << file.reason << ")" << std::endl;
    }
    const std::string& bytes = file.bytes;

    // The file is in memory already, so lines are found by scanning for line feeds rather
    // than read one at a time; this keeps very long files and very long lines cheap.
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t lineLength = lengthBefore(rest, '\n');
        // A NUL byte ends what the reader sees of its line.
        const std::string_view line = rest.substr(0, lineLength);
        commands.push_back(parseLine(this, line.substr(0, lengthBefore(line, '\0'))));
        rest.remove_prefix(std::min(lineLength + 1, rest.size()));
    }
}

void Script::run() {
    while (static_cast<uint32_t>(next) < commands.size()) {
        std::cout << "-- Executing Command " << next + 1 << " of " << commands.size() << "..." << std::endl;
        const uint64_t startTick = current_tick();
        const bool goOn = commands[static_cast<std::size_t>(next)]->execute();
        ++next;
        const uint64_t endTick = current_tick();
        std::cout << "   - " << (endTick - startTick) << " ticks" << std::endl;
        if (!goOn) {
            return;
        }
    }
    std::cout << "-- Reached the end of the script!" << std::endl;
}
