/*
 * Keeps the commands already shown as sorted, half-open runs and converts them to and from lines
 * of text. add merges while it inserts, so holds has to look at one run only. text writes a
 * header, the script's identity and a line for each run; parse checks these and rebuilds the runs
 * through add, so overlapping lines still end up merged.
 */
#include "player/seen_pages.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

namespace {

constexpr std::string_view header = "hanashi pages seen 1";
constexpr std::string_view script_key = "script=";

// The numbers of a line, separated by single spaces, in the given bases.
std::optional<std::vector<uint64_t>> numbers(std::string_view line, std::initializer_list<int> bases) {
    std::vector<uint64_t> values;
    for (const int base : bases) {
        // Each number after the first needs one space before it; from_chars skips no blanks, so a
        // second space makes the line fail.
        if (!values.empty()) {
            if (line.empty() || line.front() != ' ') {
                return std::nullopt;
            }
            line.remove_prefix(1);
        }
        uint64_t value = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value, base);
        if (error != std::errc() || end == line.data()) {
            return std::nullopt;
        }
        line.remove_prefix(static_cast<std::size_t>(end - line.data()));
        values.push_back(value);
    }
    if (!line.empty()) {
        return std::nullopt;
    }
    return values;
}

}  // namespace

bool SeenPages::add(std::size_t first, std::size_t end) {
    if (first >= end) {
        return false;
    }
    // The first run starting after first; only the run before it can contain first.
    auto next = runs.upper_bound(first);
    if (next != runs.begin() && std::prev(next)->second >= end && std::prev(next)->first <= first) {
        return false;
    }
    // Merge every run that overlaps or touches [first, end) into one.
    if (next != runs.begin() && std::prev(next)->second >= first) {
        --next;
        first = next->first;
    }
    // end may grow as runs are taken in. With runs 0-4 and 8-10, adding 4-8 steps back to 0,
    // absorbs both and stores 0-10.
    while (next != runs.end() && next->first <= end) {
        end = std::max(end, next->second);
        next = runs.erase(next);
    }
    runs[first] = end;
    return true;
}

bool SeenPages::holds(std::size_t command) const {
    auto next = runs.upper_bound(command);
    return next != runs.begin() && std::prev(next)->second > command;
}

std::string SeenPages::text() const {
    std::string text = std::string(header) + "\n" + std::string(script_key) + std::to_string(script.size) +
                       " " + std::to_string(script.modifiedNs) + " ";
    // Eight hex digits hold any 32-bit value; to_chars writes no terminator, so the ninth byte
    // stays zero to end the string.
    char crc[9] = {};
    std::to_chars(crc, crc + 8, script.crc32, 16);
    text += std::string(crc) + "\n";
    for (const auto& [first, end] : runs) {
        text += std::to_string(first) + " " + std::to_string(end) + "\n";
    }
    return text;
}

std::optional<SeenPages> SeenPages::parse(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // A last line without its newline refuses the whole text, which catches one cut off
        // mid-line.
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (lines.size() < 2 || lines[0] != header || !lines[1].starts_with(script_key)) {
        return std::nullopt;
    }
    const auto identity = numbers(lines[1].substr(script_key.size()), {10, 10, 16});
    constexpr uint64_t largest_signed = std::numeric_limits<int64_t>::max();
    // The numbers arrive as unsigned 64-bit values, so they are bounded before the narrowing casts
    // below.
    if (!identity || (*identity)[0] > largest_signed || (*identity)[1] > largest_signed ||
        (*identity)[2] > std::numeric_limits<uint32_t>::max()) {
        return std::nullopt;
    }
    SeenPages seen(ScriptIdentity{static_cast<int64_t>((*identity)[0]), static_cast<int64_t>((*identity)[1]),
                                  static_cast<uint32_t>((*identity)[2])});
    for (std::size_t index = 2; index < lines.size(); ++index) {
        const auto run = numbers(lines[index], {10, 10});
        // One empty or reversed run, such as 5 5, refuses the whole text.
        if (!run || (*run)[0] >= (*run)[1] || (*run)[1] > std::numeric_limits<std::size_t>::max()) {
            return std::nullopt;
        }
        seen.add(static_cast<std::size_t>((*run)[0]), static_cast<std::size_t>((*run)[1]));
    }
    return seen;
}
