#pragma once

#include <string>
#include <string_view>

// The command word an unknown word was most likely meant as: one that differs from it by case
// alone, or by one or two letters added, left out, changed or swapped; empty where none is close.
std::string closeCommandWord(std::string_view word);
