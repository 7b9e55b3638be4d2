#pragma once

#include <variant>

#include "script/command_kind.h"
#include "script/commands.h"

// One command, made from what its line holds. It views the bytes it was made from, so it lives
// no longer than they do. Only a named one hands out a reference to its command, so that none
// outlives the object that holds the command.
class ScriptCommand {
public:
    explicit ScriptCommand(LineCommand line);

    const Command& operator*() const& { return command(); }
    const Command* operator->() const& { return &command(); }
    const Command& operator*() const&& = delete;

private:
    const Command& command() const;

    std::variant<NoOpCommand, TextCommand, ClearTextCommand, BgLoadCommand, SetImgCommand,
                 UnrecognizedCommand>
        made;
};
