#pragma once

#include <optional>

#include "script/picture_name.h"

class Script;
class Stage;

// One line of a script, made into an object with one operation.
class Command {
public:
    explicit Command(Script* script) : script(script) {}
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Acts on the script's stage. true: the script goes on at once; false: it waits.
    virtual bool execute() = 0;
    // The picture the command will load when it runs, if any, for planning a page ahead of it.
    virtual std::optional<PictureName> loads() const { return std::nullopt; }
    // Whether run stops after the command: only a text that waits does.
    virtual bool waits() const { return false; }

    // The script that owns the command.
    Script* owner() const { return script; }

protected:
    // The stage of the owning script, which the script's creator has set.
    Stage& stage() const;

private:
    Script* script;
};
