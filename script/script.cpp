/*
 * Turns a script file's bytes into a command list and executes it page by page. Both constructors
 * end in parse, which fills the list once; afterwards only the position of the next command moves.
 * Each run resumes there and stops after a waiting command or at the end.
 */
#include "script/script.h"

#include <algorithm>
#include <iostream>
#include <new>
#include <utility>

#include "platform/console.h"
#include "platform/file_reader.h"
#include "platform/instruction_marks.h"
#include "platform/log_text.h"

namespace {

void logUnreadable(const std::string& path, const std::string& reason) {
    std::cout << "Couldn't read script: " << log_text(path) << " (" << reason << ")" << std::endl;
}

}  // namespace

Script::Script(const std::string& path, std::string_view confine) {
    load(path, confine);
}

Script::Script(Bytes bytes) {
    // The list gets its own copy, so its commands do not view the caller's buffer.
    parse(std::string(bytes.bytes));
}

Script::~Script() = default;

void Script::load(const std::string& path, std::string_view confine) {
    // A missing script is an empty one; a file that cannot be taken for a script is named in
    // the log.
    FileContents file = read_file(path, FileKind::script, confine);
    if (!file.read() && file.fault != FileFault::missing) {
        logUnreadable(path, file.reason);
    }
    if (!parse(std::move(file.bytes))) {
        logUnreadable(path, "too large for the memory left");
    }
}

// A script whose commands do not fit in memory is one without commands, as an unreadable file
// is.
bool Script::parse(std::string bytes) {
    try {
        // Built as a temporary first: if that throws, the empty list the script began with stays.
        commands = CommandList(std::move(bytes));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void Script::skipTo(std::size_t index) {
    // Index 9 in a script of 3 commands gives 3, and the next run executes nothing.
    next = static_cast<int32_t>(std::min(index, commands.size()));
}

void Script::run(Stage& stage) {
    while (static_cast<uint32_t>(next) < commands.size()) {
        std::cout << "-- Executing Command " << next + 1 << " of " << commands.size() << "..." << std::endl;
        const uint64_t startTick = current_tick();
        const ScriptCommand command = commands[static_cast<std::size_t>(next)];
        mark_instructions(InstructionMark::command, static_cast<uint64_t>(next) + 1);
        command->execute(stage);
        // Advanced before the wait is checked, or the next run would repeat the waiting command:
        // when the second of three waits, next is left at 2.
        ++next;
        const uint64_t endTick = current_tick();
        std::cout << "   - " << (endTick - startTick) << " ticks" << std::endl;
        if (command->waits()) {
            mark_instructions(InstructionMark::commandsDone, static_cast<uint64_t>(next));
            return;
        }
    }
    mark_instructions(InstructionMark::commandsDone, static_cast<uint64_t>(next));
    std::cout << "-- Reached the end of the script!" << std::endl;
}
