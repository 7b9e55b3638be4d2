#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/command_list.h"

class Stage;

// One script file, read at once into one command per line.
class Script {
public:
    // Reads the file at path, confined to that folder where one is given (the novel's); a file
    // that cannot be read gives a script without commands.
    explicit Script(const std::string& path, std::string_view confine = {});
    // The commands of a script file's bytes, read already, as the file would give them.
    struct Bytes {
        std::string_view bytes;
    };
    explicit Script(Bytes bytes);
    virtual ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Executes commands from the next one on, onto stage, logging each, until one waits or the
    // list ends.
    void run(Stage& stage);
    // Makes the next run begin with the command at index (the end of the list at most), without
    // running those before it: a stage that should show them gets them by replayBefore.
    void skipTo(std::size_t index);

    const CommandList& commandList() const { return commands; }
    // The index of the command the next run begins with; the size of the list once it has ended.
    int32_t nextIndex() const { return next; }

private:
    void load(const std::string& path, std::string_view confine);
    // false where memory ran out, which leaves no commands.
    bool parse(std::string bytes);

    CommandList commands;
    int32_t next = 0;
};
