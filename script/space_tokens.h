#pragma once

#include <string_view>

// Takes the next space-separated token off the front of rest: leading spaces are skipped and
// the token ends at the next space (tabs and carriage returns belong to the token). Empty when
// rest holds no more tokens.
std::string_view takeSpaceToken(std::string_view& rest);
