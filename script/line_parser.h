#pragma once

#include <memory>
#include <string_view>

#include "script/command.h"

// A script line cut into its command word and its argument: at its first space, tab or
// carriage return, which belongs to neither; a line without one is both word and argument.
struct ScriptLineParts {
    std::string_view word;
    std::string_view argument;
};
ScriptLineParts splitScriptLine(std::string_view line);
// Whether the line is blank or a comment, which does nothing.
bool isNoOpLine(std::string_view line);

// Makes the command of one script line (without its line feed, cut at any NUL byte). Every
// line gives a command: blank and comment lines a NoOpCommand, unknown words an
// UnrecognizedCommand.
std::unique_ptr<Command> parseLine(std::string_view line);
