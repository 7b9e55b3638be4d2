#pragma once

#include <optional>

#include "script/picture_name.h"

class Stage;

// One line of a script, made into an object with one operation.
class Command {
public:
    Command() = default;
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Acts on the stage; whether the script then stops for the reader is waits().
    virtual void execute(Stage& stage) const = 0;
    // The picture the command will load when it runs, if any, for planning a page ahead of it.
    virtual std::optional<PictureName> loads() const { return std::nullopt; }
    // Whether run stops after the command: only a text that waits does.
    virtual bool waits() const { return false; }
    // Whether the command changes what the screen shows: all but blank and comment lines do.
    virtual bool acts() const { return true; }
};
