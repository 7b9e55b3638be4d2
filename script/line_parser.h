#pragma once

#include <memory>
#include <string_view>

#include "script/command.h"

class Script;

// Makes the command of one script line (without its line feed, cut at any NUL byte). Every
// line gives a command: blank and comment lines a NoOpCommand, unknown words an
// UnrecognizedCommand.
std::unique_ptr<Command> parseLine(Script* script, std::string_view line);
