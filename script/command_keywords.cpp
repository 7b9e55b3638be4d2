/*
 * Holds the table that turns a line's first word into a command.
 */
#include "script/command_keywords.h"

#include <array>

namespace {

// An empty word selects the first entry, text.
constexpr std::array keywords{
    CommandKeyword{"text", CommandKind::Text},
    CommandKeyword{"cleartext", CommandKind::ClearText},
    CommandKeyword{"bgload", CommandKind::BgLoad},
    CommandKeyword{"setimg", CommandKind::SetImg},
};

}  // namespace

std::span<const CommandKeyword> commandKeywords() {
    return keywords;
}
