#pragma once
// The commands of a script, kept compactly: the script file's bytes once, and for each line
// where the text its command is made from lies in them and which command that text makes. A
// command is made from its place each time it is asked for, at the cost of a few comparisons.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "script/command_kind.h"
#include "script/script_command.h"

class CommandList {
public:
    CommandList() = default;
    // Takes a script file's bytes and places one command a line. Throws std::bad_alloc where
    // the places do not fit in memory, or the bytes are too many to be placed.
    explicit CommandList(std::string bytes);

    std::size_t size() const { return places.size(); }
    bool empty() const { return places.empty(); }
    // The command of the line at index (from 0), which views this list's bytes.
    ScriptCommand operator[](std::size_t index) const;

private:
    struct Place {
        uint32_t start;
        uint32_t length;
        CommandKind kind;
    };

    std::string bytes;
    std::vector<Place> places;
};
