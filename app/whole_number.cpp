/*
 * Parses a count with std::from_chars, which skips no blanks; the stop test refuses trailing
 * characters, as in "12a".
 */
#include "app/whole_number.h"

#include <charconv>

std::optional<uint64_t> parseCount(std::string_view text, uint64_t minimum) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, fault] = std::from_chars(text.data(), end, value);
    if (text.empty() || fault != std::errc() || stop != end || value < minimum) {
        return std::nullopt;
    }
    return value;
}
