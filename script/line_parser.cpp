#include "script/line_parser.h"

#include <array>

#include "script/commands.h"

namespace {

using CommandFactory = std::unique_ptr<Command> (*)(Script*, std::string_view argument);

template <typename CommandType>
std::unique_ptr<Command> makeCommand(Script* script, std::string_view argument) {
    return std::make_unique<CommandType>(script, argument);
}

// The maker of each command word's command, in the order of command_keywords; the first
// keyword that the word selects wins.
constexpr std::array<CommandFactory, command_keywords.size()> keyword_commands{
    makeCommand<TextCommand>,
    makeCommand<ClearTextCommand>,
    makeCommand<BgLoadCommand>,
    makeCommand<SetImgCommand>,
};

bool isSeparator(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r';
}

// A word selects a keyword when it is the keyword or a leading part of it, the empty word
// included.
bool selects(std::string_view word, std::string_view keyword) {
    return keyword.starts_with(word);
}

}  // namespace

ScriptLineParts splitScriptLine(std::string_view line) {
    // One separator byte is consumed; without one, the whole line is both word and argument.
    for (std::size_t position = 0; position < line.size(); ++position) {
        if (isSeparator(line[position])) {
            return {line.substr(0, position), line.substr(position + 1)};
        }
    }
    return {line, line};
}

bool isNoOpLine(std::string_view line) {
    return line.empty() || line.front() == '#';
}

std::unique_ptr<Command> parseLine(Script* script, std::string_view line) {
    if (isNoOpLine(line)) {
        return std::make_unique<NoOpCommand>(script);
    }
    const ScriptLineParts parts = splitScriptLine(line);
    for (std::size_t keyword = 0; keyword < command_keywords.size(); ++keyword) {
        if (selects(parts.word, command_keywords[keyword])) {
            return keyword_commands[keyword](script, parts.argument);
        }
    }
    return std::make_unique<UnrecognizedCommand>(script, line);
}
