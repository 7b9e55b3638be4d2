#include <string>

#include "player/play_state.h"
#include "script/commands.h"
#include "script/script.h"

TextCommand::TextCommand(Script* script, std::string_view argument) : Command(script) {
    // "~" and "!" are whole-argument markers, tested before a leading '@', so "@" alone is an
    // empty text that goes on.
    if (argument == "~") {
        autoAdvance = true;
    } else if (argument == "!") {
        autoAdvance = false;
    } else if (argument.starts_with('@')) {
        text = argument.substr(1);
        autoAdvance = true;
    } else {
        text = argument;
        autoAdvance = false;
    }
}

bool TextCommand::execute() {
    script->playState->addText(text, LineKind::Text);
    return autoAdvance;
}

ClearTextCommand::ClearTextCommand(Script* script, std::string_view) : Command(script) {}

// The text box keeps its lines: the marker is shown as ordinary text.
bool ClearTextCommand::execute() {
    script->playState->addText("-- cleartext --", LineKind::Text);
    return true;
}

UnrecognizedCommand::UnrecognizedCommand(Script* script, std::string_view line)
    : Command(script), line(line) {}

bool UnrecognizedCommand::execute() {
    script->playState->addText("<< " + line + " >>", LineKind::Unrecognized);
    return true;
}

NoOpCommand::NoOpCommand(Script* script) : Command(script) {}

bool NoOpCommand::execute() {
    return true;
}
