#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The keys and values of a novel's info.txt, ordered bytewise (unsigned). Looking up an absent
// key with operator[] enters it with an empty value and yields the empty string.
using NovelInfo = std::map<std::string, std::string>;

// One line of an info.txt as it is read: its number from 1 and the key it sets, the whole line
// where it holds no '='. A later line with the same key wins.
struct NovelInfoLine {
    int number;
    std::string_view key;
};

// Fills info from the bytes of an info.txt: one key and value per line, split at the first '='.
// Hands each line read to eachLine, if given, in file order.
void parseNovelInfo(std::string_view bytes, NovelInfo& info,
                    const std::function<void(const NovelInfoLine&)>& eachLine = {});
