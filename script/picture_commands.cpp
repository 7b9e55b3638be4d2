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

BgLoadCommand::BgLoadCommand(std::string_view argument) : fileName(takeFileName(argument)) {}

// A new background always starts a scene without foreground pictures.
void BgLoadCommand::execute(Stage& stage) const {
    stage.clearForegrounds();
    stage.loadBackground(fileName);
}

SetImgCommand::Argument SetImgCommand::readArgument(std::string_view argument) {
    const std::string_view fileName = takeFileName(argument);
    const int32_t x = parseNumber(takeSpaceToken(argument));
    const int32_t y = parseNumber(takeSpaceToken(argument));
    return {fileName, x, y};
}

SetImgCommand::SetImgCommand(std::string_view argument) : SetImgCommand(readArgument(argument)) {}

SetImgCommand::SetImgCommand(Argument argument) : fileName(argument.fileName), x(argument.x), y(argument.y) {}

void SetImgCommand::execute(Stage& stage) const {
    stage.addForeground(fileName, x, y);
}
