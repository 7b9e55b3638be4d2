#include "script/line_parser.h"

#include "script/command_keywords.h"
#include "script/commands.h"

namespace {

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

std::unique_ptr<Command> parseLine(std::string_view line) {
    if (isNoOpLine(line)) {
        return std::make_unique<NoOpCommand>();
    }
    const ScriptLineParts parts = splitScriptLine(line);
    for (const CommandKeyword& keyword : commandKeywords()) {
        if (selects(parts.word, keyword.word)) {
            return keyword.make(parts.argument);
        }
    }
    return std::make_unique<UnrecognizedCommand>(line);
}
