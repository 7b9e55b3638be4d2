#pragma once

#include <cstdint>
#include <string_view>

#include "script/command.h"

// The six commands of a script. Each constructor takes the argument of its line (the whole
// line for UnrecognizedCommand) and views what it needs in it, fixed from then on: a command
// lives no longer than the bytes of its line.

class TextCommand : public Command {
public:
    TextCommand(std::string_view argument);
    void execute(Stage& stage) const override;
    bool waits() const override { return !autoAdvance; }

    const std::string_view text;
    const bool autoAdvance;

private:
    struct Argument {
        std::string_view text;
        bool autoAdvance;
    };
    static Argument readArgument(std::string_view argument);
    TextCommand(Argument argument);
};

class ClearTextCommand : public Command {
public:
    ClearTextCommand(std::string_view argument);
    void execute(Stage& stage) const override;
};

class BgLoadCommand : public Command {
public:
    BgLoadCommand(std::string_view argument);
    void execute(Stage& stage) const override;
    std::optional<PictureName> loads() const override {
        return PictureName{PictureLayer::Background, fileName};
    }

    const std::string_view fileName;
};

class SetImgCommand : public Command {
public:
    SetImgCommand(std::string_view argument);
    void execute(Stage& stage) const override;
    std::optional<PictureName> loads() const override {
        return PictureName{PictureLayer::Foreground, fileName, x, y};
    }

    const std::string_view fileName;
    const int32_t x;
    const int32_t y;

private:
    struct Argument {
        std::string_view fileName;
        int32_t x;
        int32_t y;
    };
    static Argument readArgument(std::string_view argument);
    SetImgCommand(Argument argument);
};

class UnrecognizedCommand : public Command {
public:
    UnrecognizedCommand(std::string_view line);
    void execute(Stage& stage) const override;

    const std::string_view line;
};

class NoOpCommand : public Command {
public:
    void execute(Stage& stage) const override;
    bool acts() const override { return false; }
};
