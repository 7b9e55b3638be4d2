#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "script/command.h"

// A command word and the maker of its command from the line's argument.
struct CommandKeyword {
    std::string_view word;
    std::unique_ptr<Command> (*make)(std::string_view argument);
};

// The command words, in the order a word is tested against them; the first that the word
// selects wins.
std::span<const CommandKeyword> commandKeywords();
