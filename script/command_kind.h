#pragma once

#include <cstdint>
#include <string_view>

// The six commands a script line can make.
enum class CommandKind : uint8_t { Text, ClearText, BgLoad, SetImg, Unrecognized, NoOp };

// What command a script line makes, and the text it is made from: the line's argument, or the
// whole line for an unrecognised line and for one that does nothing.
struct LineCommand {
    CommandKind kind;
    std::string_view text;
};
