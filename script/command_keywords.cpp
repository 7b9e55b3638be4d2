#include "script/command_keywords.h"

#include <array>

#include "script/commands.h"

namespace {

template <typename CommandType>
std::unique_ptr<Command> makeCommand(std::string_view argument) {
    return std::make_unique<CommandType>(argument);
}

constexpr std::array keywords{
    CommandKeyword{"text", makeCommand<TextCommand>},
    CommandKeyword{"cleartext", makeCommand<ClearTextCommand>},
    CommandKeyword{"bgload", makeCommand<BgLoadCommand>},
    CommandKeyword{"setimg", makeCommand<SetImgCommand>},
};

}  // namespace

std::span<const CommandKeyword> commandKeywords() {
    return keywords;
}
