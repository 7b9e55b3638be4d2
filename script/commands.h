#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script/command.h"

// The six commands of a script. Each constructor takes the argument of its line (the whole
// line for UnrecognizedCommand) and keeps a copy of what it needs, fixed from then on.

class TextCommand : public Command {
public:
    TextCommand(Script* script, std::string_view argument);
    bool execute() override;
    bool waits() const override { return !autoAdvance; }

    const std::string text;
    const bool autoAdvance;

private:
    struct Argument {
        std::string_view text;
        bool autoAdvance;
    };
    static Argument readArgument(std::string_view argument);
    TextCommand(Script* script, Argument argument);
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
    std::optional<PictureName> loads() const override {
        return PictureName{PictureLayer::Background, fileName};
    }

    const std::string fileName;
};

class SetImgCommand : public Command {
public:
    SetImgCommand(Script* script, std::string_view argument);
    bool execute() override;
    std::optional<PictureName> loads() const override {
        return PictureName{PictureLayer::Foreground, fileName};
    }

    const std::string fileName;
    const int32_t x;
    const int32_t y;

private:
    struct Argument {
        std::string_view fileName;
        int32_t x;
        int32_t y;
    };
    static Argument readArgument(std::string_view argument);
    SetImgCommand(Script* script, Argument argument);
};

class UnrecognizedCommand : public Command {
public:
    UnrecognizedCommand(Script* script, std::string_view line);
    bool execute() override;

    const std::string line;
};

class NoOpCommand : public Command {
public:
    explicit NoOpCommand(Script* script);
    bool execute() override;
};
