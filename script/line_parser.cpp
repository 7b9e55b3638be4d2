#include "script/line_parser.h"

#include <array>

#include "script/commands.h"

namespace {

using CommandFactory = std::unique_ptr<Command> (*)(Script*, std::string_view argument);

template <typename CommandType>
std::unique_ptr<Command> makeCommand(Script* script, std::string_view argument) {
    return std::make_unique<CommandType>(script, argument);
}

struct Keyword {
    std::string_view name;
    CommandFactory make;
};

// Tested in this order; the first keyword that the word selects wins.
constexpr std::array<Keyword, 4> keywords{{
    {"text", makeCommand<TextCommand>},
    {"cleartext", makeCommand<ClearTextCommand>},
    {"bgload", makeCommand<BgLoadCommand>},
    {"setimg", makeCommand<SetImgCommand>},
}};

bool isSeparator(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\r';
}

// A word selects a keyword when it is the keyword or a leading part of it, the empty word
// included.
bool selects(std::string_view word, std::string_view keyword) {
    return keyword.starts_with(word);
}

}  // namespace

std::unique_ptr<Command> parseLine(Script* script, std::string_view line) {
    if (line.empty() || line.front() == '#') {
        return std::make_unique<NoOpCommand>(script);
    }

    // One separator byte is consumed; without one, the whole line is both word and argument.
    std::string_view word = line;
    std::string_view argument = line;
    for (std::size_t position = 0; position < line.size(); ++position) {
        if (isSeparator(line[position])) {
            word = line.substr(0, position);
            argument = line.substr(position + 1);
            break;
        }
    }

    for (const Keyword& keyword : keywords) {
        if (selects(word, keyword.name)) {
            return keyword.make(script, argument);
        }
    }
    return std::make_unique<UnrecognizedCommand>(script, line);
}
