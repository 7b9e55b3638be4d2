#pragma once

class Script;

// One line of a script, made into an object with one operation.
class Command {
public:
    explicit Command(Script* script) : script(script) {}
    virtual ~Command() = default;

    // Acts on the script's play screen. true: the script goes on at once; false: it waits.
    virtual bool execute() = 0;

    Script* script;
};
