#include "script/script.h"

#include <cstring>
#include <iostream>

#include "library/novel.h"
#include "platform/console.h"
#include "script/line_parser.h"
#include "script/whole_file.h"

Script::Script(Novel* novel, std::string_view fileName) : novel(novel) { load(fileName); }

// Commands go in file order, front to back, before the list itself.
Script::~Script() {
    for (std::unique_ptr<Command>& command : commands) {
        command.reset();
    }
}

void Script::load(std::string_view fileName) {
    const std::string bytes = readWholeFile(novel->filePath("script", fileName));

    // The file is in memory already, so lines are found by scanning for line feeds rather
    // than read one at a time; this keeps very long files and very long lines cheap.
    const char* position = bytes.data();
    const char* const end = position + bytes.size();
    while (position < end) {
        const auto* lineFeed =
            static_cast<const char*>(std::memchr(position, '\n', static_cast<std::size_t>(end - position)));
        const char* const lineEnd = lineFeed != nullptr ? lineFeed : end;
        std::string_view line(position, static_cast<std::size_t>(lineEnd - position));
        // A NUL byte ends what the reader sees of its line.
        if (const auto* nul = static_cast<const char*>(std::memchr(line.data(), '\0', line.size()))) {
            line = line.substr(0, static_cast<std::size_t>(nul - line.data()));
        }
        commands.push_back(parseLine(this, line));
        position = lineFeed != nullptr ? lineFeed + 1 : end;
    }
}

void Script::run() {
    while (static_cast<uint32_t>(next) < commands.size()) {
        std::cout << "-- Executing Command " << next + 1 << " of " << commands.size() << "..."
                  << std::endl;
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
