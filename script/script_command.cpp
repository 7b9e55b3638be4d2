/*
 * Makes the command for a line's kind inside the object's own variant and hands it out as its base
 * class.
 */
#include "script/script_command.h"

ScriptCommand::ScriptCommand(LineCommand line) {
    switch (line.kind) {
        case CommandKind::Text:
            made.emplace<TextCommand>(line.text);
            break;
        case CommandKind::ClearText:
            made.emplace<ClearTextCommand>(line.text);
            break;
        case CommandKind::BgLoad:
            made.emplace<BgLoadCommand>(line.text);
            break;
        case CommandKind::SetImg:
            made.emplace<SetImgCommand>(line.text);
            break;
        case CommandKind::Unrecognized:
            made.emplace<UnrecognizedCommand>(line.text);
            break;
        case CommandKind::NoOp:
            // The variant already holds its first alternative, NoOpCommand.
            break;
    }
}

const Command& ScriptCommand::command() const {
    // The spelled-out return type keeps this a reference; Command is abstract and cannot be
    // copied.
    return std::visit([](const Command& command) -> const Command& { return command; }, made);
}
