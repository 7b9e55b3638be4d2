#include "script/commands.h"
#include "script/number_parser.h"
#include "script/space_tokens.h"
#include "script/stage.h"

namespace {

// Takes the picture's name off the front of rest: its first token, or, where rest holds no
// token at all (empty or only spaces), rest as it stands.
std::string_view takeFileName(std::string_view& rest) {
    const std::string_view argument = rest;
    const std::string_view token = takeSpaceToken(rest);
    return token.empty() ? argument : token;
}

}  // namespace

BgLoadCommand::BgLoadCommand(Script* script, std::string_view argument)
    : Command(script), fileName(takeFileName(argument)) {}

// A new background always starts a scene without foreground pictures.
bool BgLoadCommand::execute() {
    stage().clearForegrounds();
    stage().loadBackground(fileName);
    return true;
}

SetImgCommand::Argument SetImgCommand::readArgument(std::string_view argument) {
    const std::string_view fileName = takeFileName(argument);
    const int32_t x = parseNumber(takeSpaceToken(argument));
    const int32_t y = parseNumber(takeSpaceToken(argument));
    return {fileName, x, y};
}

SetImgCommand::SetImgCommand(Script* script, std::string_view argument)
    : SetImgCommand(script, readArgument(argument)) {}

SetImgCommand::SetImgCommand(Script* script, Argument argument)
    : Command(script), fileName(argument.fileName), x(argument.x), y(argument.y) {}

bool SetImgCommand::execute() {
    stage().addForeground(fileName, x, y);
    return true;
}
