#include <string>

#include "script/commands.h"
#include "script/stage.h"

// "~" and "!" are whole-argument markers, tested before a leading '@', so "@" alone is an empty
// text that goes on.
TextCommand::Argument TextCommand::readArgument(std::string_view argument) {
    if (argument == "~") {
        return {{}, true};
    }
    if (argument == "!") {
        return {{}, false};
    }
    if (argument.starts_with('@')) {
        return {argument.substr(1), true};
    }
    return {argument, false};
}

TextCommand::TextCommand(Script* script, std::string_view argument)
    : TextCommand(script, readArgument(argument)) {}

TextCommand::TextCommand(Script* script, Argument argument)
    : Command(script), text(argument.text), autoAdvance(argument.autoAdvance) {}

bool TextCommand::execute() {
    stage().addText(text, LineKind::Text);
    return autoAdvance;
}

ClearTextCommand::ClearTextCommand(Script* script, std::string_view) : Command(script) {}

// The text box keeps its lines: the marker is shown as ordinary text.
bool ClearTextCommand::execute() {
    stage().addText("-- cleartext --", LineKind::Text);
    return true;
}

UnrecognizedCommand::UnrecognizedCommand(Script* script, std::string_view line)
    : Command(script), line(line) {}

bool UnrecognizedCommand::execute() {
    stage().addText("<< " + line + " >>", LineKind::Unrecognized);
    return true;
}

NoOpCommand::NoOpCommand(Script* script) : Command(script) {}

bool NoOpCommand::execute() {
    return true;
}
