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

TextCommand::TextCommand(std::string_view argument) : TextCommand(readArgument(argument)) {}

TextCommand::TextCommand(Argument argument) : text(argument.text), autoAdvance(argument.autoAdvance) {}

void TextCommand::execute(Stage& stage) const {
    stage.addText(text, LineKind::Text);
}

ClearTextCommand::ClearTextCommand(std::string_view) {}

// The text box keeps its lines: the marker is shown as ordinary text.
void ClearTextCommand::execute(Stage& stage) const {
    stage.addText("-- cleartext --", LineKind::Text);
}

UnrecognizedCommand::UnrecognizedCommand(std::string_view line) : line(line) {}

void UnrecognizedCommand::execute(Stage& stage) const {
    stage.addText(std::string("<< ").append(line).append(" >>"), LineKind::Unrecognized);
}

void NoOpCommand::execute(Stage&) const {}
