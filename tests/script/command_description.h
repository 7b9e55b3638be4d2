#pragma once

#include <string>

#include "script/command.h"

// One line that names a command's class and fields, with bytes below 0x20 written as \r, \t or
// \xHH, for comparing commands in tables:
//   Text "Hi" waits | Text "" goes on | ClearText | BgLoad "room.png\r" |
//   SetImg "a.png" 10 0 | Unrecognized "jump 3" | NoOp
std::string describe(const Command& command);
