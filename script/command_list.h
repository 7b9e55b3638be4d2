#pragma once
// The commands of a script, kept compactly: the script file's bytes once, and where each line
// begins in them. A line's command is made from its bytes each time it is asked for, at the
// cost of reading its command word again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "script/script_command.h"

class CommandList {
public:
    CommandList() = default;
    // Takes a script file's bytes and finds its lines, one command each. Throws std::bad_alloc
    // where their places do not fit in memory, or the bytes are too many to be placed.
    explicit CommandList(std::string bytes);

    std::size_t size() const { return lineStarts.empty() ? 0 : lineStarts.size() - 1; }
    bool empty() const { return size() == 0; }
    // The bytes of the script file the list holds.
    std::size_t byteCount() const { return bytes.size(); }
    // The command of the line at index (from 0), which views this list's bytes.
    ScriptCommand operator[](std::size_t index) const;

private:
    std::string bytes;
    // Where each line begins, then one past where the last line's line feed is or would be: a
    // line ends one byte before the next begins.
    std::vector<uint32_t> lineStarts;
};
