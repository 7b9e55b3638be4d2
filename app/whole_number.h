#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reads a whole decimal number of at least `minimum`; anything else, including a sign, blanks
// or overflow, gives nothing.
std::optional<uint64_t> parseCount(std::string_view text, uint64_t minimum);
