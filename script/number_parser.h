#pragma once

#include <cstdint>
#include <string_view>

// Reads a decimal integer the way a picture position is written in a script: optional leading
// white space, an optional sign, then digits up to the first other byte. No digits give 0; a
// value beyond the 32-bit range gives the nearest limit.
int32_t parseNumber(std::string_view token);
