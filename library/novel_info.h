#pragma once

#include <map>
#include <string>
#include <string_view>

// The keys and values of a novel's info.txt, ordered bytewise (unsigned). Looking up an absent
// key with operator[] enters it with an empty value and yields the empty string.
using NovelInfo = std::map<std::string, std::string>;

// Fills info from the bytes of an info.txt: one key and value per line, split at the first '='.
void parseNovelInfo(std::string_view bytes, NovelInfo& info);
