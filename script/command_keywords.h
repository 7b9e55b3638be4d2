#pragma once

#include <span>
#include <string_view>

#include "script/command_kind.h"

// A command word and the command it selects.
struct CommandKeyword {
    std::string_view word;
    CommandKind kind;
};

// The command words, in the order a word is tested against them; the first that the word
// selects wins.
std::span<const CommandKeyword> commandKeywords();
