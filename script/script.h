#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "script/command.h"

class Novel;
class PlayState;

// One script file of a novel, read at once into one command per line.
class Script {
public:
    // Reads fileName from the novel's script folder. playState is set by the creator.
    Script(Novel* novel, std::string_view fileName);
    virtual ~Script();

    void load(std::string_view fileName);
    // Executes commands from next on, logging each, until one waits or the list ends.
    void run();

    PlayState* playState = nullptr;
    Novel* novel;
    std::deque<std::unique_ptr<Command>> commands;
    int32_t next = 0;
};
