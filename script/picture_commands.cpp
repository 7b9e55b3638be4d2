#include "player/play_state.h"
#include "script/commands.h"
#include "script/number_parser.h"
#include "script/script.h"
#include "script/space_tokens.h"

namespace {

// The first token names the picture; an argument without any token (empty or only spaces)
// names it as it stands.
std::string_view takeFileName(std::string_view argument, std::string_view& rest) {
    rest = argument;
    const std::string_view token = takeSpaceToken(rest);
    return token.empty() ? argument : token;
}

}  // namespace

BgLoadCommand::BgLoadCommand(Script* script, std::string_view argument) : Command(script) {
    std::string_view rest;
    fileName = takeFileName(argument, rest);
}

// A new background always starts a scene without foreground pictures.
bool BgLoadCommand::execute() {
    script->playState->clearForegrounds();
    script->playState->loadBackground(fileName);
    return true;
}

SetImgCommand::SetImgCommand(Script* script, std::string_view argument) : Command(script) {
    std::string_view rest;
    fileName = takeFileName(argument, rest);
    x = parseNumber(takeSpaceToken(rest));
    y = parseNumber(takeSpaceToken(rest));
}

bool SetImgCommand::execute() {
    script->playState->addForeground(fileName, x, y);
    return true;
}
