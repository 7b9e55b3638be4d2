#pragma once

#include <string>
#include <string_view>
#include <vector>

// The command word an unknown word was most likely meant as: one that differs from it by case
// alone, or by one or two letters added, left out, changed or swapped; empty where none is close.
std::string closeCommandWord(std::string_view word);
// The name of names that a missing name was most likely meant as: the one that is name with an
// extension added, else the one differing from it by one or two letters; empty where none is close.
std::string closeName(std::string_view name, const std::vector<std::string>& names);
