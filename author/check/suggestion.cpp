/*
 * Guesses which known name a mistyped one was meant as. Both searches run in two passes: the first
 * takes a name that the word is the beginning of, the second the name with the smallest edit
 * distance. At most two edits are allowed, and fewer than the word has letters. Where names are
 * equally close the first in the list wins, so the order of the list matters.
 */
#include "author/check/suggestion.h"

#include <algorithm>
#include <vector>

#include "platform/console.h"
#include "script/command_keywords.h"

namespace {

// Letters added, left out, changed, or two neighbours swapped, each counting one (the optimal
// string alignment distance).
std::size_t editDistance(std::string_view from, std::string_view to) {
    const std::size_t columns = to.size() + 1;
    // Cell (row, column) holds the distance between the first row letters of from and the first
    // column letters of to; the extra row and column stand for the empty beginning.
    std::vector<std::size_t> cells((from.size() + 1) * columns);
    const auto at = [&](std::size_t row, std::size_t column) -> std::size_t& {
        return cells[row * columns + column];
    };
    for (std::size_t row = 0; row <= from.size(); ++row) {
        for (std::size_t column = 0; column <= to.size(); ++column) {
            // Against an empty beginning each letter is one edit, so the cell is the other side's
            // length.
            if (row == 0 || column == 0) {
                at(row, column) = row + column;
                continue;
            }
            const std::size_t change = from[row - 1] == to[column - 1] ? 0 : 1;
            std::size_t best = std::min(
                {at(row - 1, column) + 1, at(row, column - 1) + 1, at(row - 1, column - 1) + change});
            // Two swapped neighbours count one and not two: for "shwo" and "show" the last cell is
            // at(2, 2) + 1 = 1.
            if (row > 1 && column > 1 && from[row - 1] == to[column - 2] && from[row - 2] == to[column - 1]) {
                best = std::min(best, at(row - 2, column - 2) + 1);
            }
            at(row, column) = best;
        }
    }
    return at(from.size(), to.size());
}

}  // namespace

std::string closeCommandWord(std::string_view word) {
    // Longer words are no mistyped command: a line of prose stays unnamed.
    constexpr std::size_t longest_word = 12;
    constexpr std::size_t closest_distance = 2;
    // An empty word begins every keyword and would match the first one below.
    if (word.empty() || word.size() > longest_word) {
        return {};
    }
    for (const CommandKeyword& command : commandKeywords()) {
        const std::string_view keyword = command.word;
        if (same_name_any_case(word, keyword.substr(0, std::min(word.size(), keyword.size()))) &&
            word.size() <= keyword.size()) {
            return std::string(keyword);
        }
    }
    std::string closest;
    // Starts one over the limit, so that the strict comparison lets distances of 0 to 2 through.
    std::size_t closestDistance = closest_distance + 1;
    for (const CommandKeyword& command : commandKeywords()) {
        const std::string_view keyword = command.word;
        const std::size_t distance = editDistance(word, keyword);
        // A short word is close only to a word it shares most of its letters with.
        if (distance < closestDistance && distance < word.size()) {
            closest = keyword;
            closestDistance = distance;
        }
    }
    return closest;
}

std::string closeName(std::string_view name, const std::vector<std::string>& names) {
    constexpr std::size_t closest_distance = 2;
    for (const std::string& candidate : names) {
        // The dot must follow at once: "sky" finds "sky.png" but not "skyline.png".
        if (candidate.size() > name.size() && candidate.starts_with(name) && candidate[name.size()] == '.') {
            return candidate;
        }
    }
    std::string closest;
    std::size_t closestDistance = closest_distance + 1;
    for (const std::string& candidate : names) {
        // Case counts as a change here: "SKY.png" is three edits from "sky.png" and so not close.
        const std::size_t distance = editDistance(name, candidate);
        if (distance < closestDistance && distance < name.size()) {
            closest = candidate;
            closestDistance = distance;
        }
    }
    return closest;
}
