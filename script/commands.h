#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script/command.h"

// The six commands of a script. Each constructor takes the argument of its line (the whole
// line for UnrecognizedCommand) and keeps a copy of what it needs.

class TextCommand : public Command {
public:
    TextCommand(Script* script, std::string_view argument);
    bool execute() override;

    std::string text;
    bool autoAdvance = false;
};

class ClearTextCommand : public Command {
public:
    ClearTextCommand(Script* script, std::string_view argument);
    bool execute() override;
};

class BgLoadCommand : public Command {
public:
    BgLoadCommand(Script* script, std::string_view argument);
    bool execute() override;

    std::string fileName;
};

class SetImgCommand : public Command {
public:
    SetImgCommand(Script* script, std::string_view argument);
    bool execute() override;

    std::string fileName;
    int32_t x = 0;
    int32_t y = 0;
};

class UnrecognizedCommand : public Command {
public:
    UnrecognizedCommand(Script* script, std::string_view line);
    bool execute() override;

    std::string line;
};

class NoOpCommand : public Command {
public:
    explicit NoOpCommand(Script* script);
    bool execute() override;
};
