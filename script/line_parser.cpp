#include "script/line_parser.h"

#include "script/command_keywords.h"

namespace {

bool isSeparator(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r';
}

// A word selects a keyword when it is the keyword or a leading part of it, the empty word
// included. The first bytes are compared first, since the keywords' differ.
bool selects(std::string_view word, std::string_view keyword) {
    return (word.empty() || word.front() == keyword.front()) && keyword.starts_with(word);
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

LineCommand readLine(std::string_view line) {
    if (isNoOpLine(line)) {
        return {CommandKind::NoOp, line};
    }
    const ScriptLineParts parts = splitScriptLine(line);
    for (const CommandKeyword& keyword : commandKeywords()) {
        if (selects(parts.word, keyword.word)) {
            return {keyword.kind, parts.argument};
        }
    }
    return {CommandKind::Unrecognized, line};
}

ScriptCommand parseLine(std::string_view line) {
    return ScriptCommand(readLine(line));
}
