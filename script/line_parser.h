#pragma once

#include <string_view>

#include "script/command_kind.h"
#include "script/script_command.h"

// A script line cut into its command word and its argument: at its first space, tab or
// carriage return, which belongs to neither; a line without one is both word and argument.
struct ScriptLineParts {
    std::string_view word;
    std::string_view argument;
};
ScriptLineParts splitScriptLine(std::string_view line);
// Whether the line is blank or a comment, which does nothing.
bool isNoOpLine(std::string_view line);

// What command one script line (without its line feed, cut at any NUL byte) makes. Every line
// gives a command: blank and comment lines a NoOpCommand, unknown words an UnrecognizedCommand.
LineCommand readLine(std::string_view line);
// The command of one script line, which views the line's bytes.
ScriptCommand parseLine(std::string_view line);
