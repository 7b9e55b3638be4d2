/*
 * Turns a script token into a 32-bit integer in one pass over white space, sign and digits, then
 * clamps the result; no token makes it fail.
 */
#include "script/number_parser.h"

#include <limits>

namespace {

bool isWhiteSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

}  // namespace

int32_t parseNumber(std::string_view token) {
    std::size_t position = 0;
    while (position < token.size() && isWhiteSpace(token[position])) {
        ++position;
    }
    bool negative = false;
    if (position < token.size() && (token[position] == '+' || token[position] == '-')) {
        negative = token[position] == '-';
        ++position;
    }

    // The magnitude stops growing just past the largest one that fits, so any run of digits
    // is read without overflow and then clamped.
    constexpr int64_t magnitude_limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; position < token.size() && isDigit(token[position]); ++position) {
        // Below the limit the magnitude is at most 2147483647, so one more digit gives at most
        // 21474836479, which 64 bits hold.
        if (magnitude < magnitude_limit) {
            magnitude = magnitude * 10 + (token[position] - '0');
        }
    }

    if (negative) {
        // The negative range reaches one further: "-2147483648" meets the limit and gives exactly
        // the minimum, while "2147483648" is clamped to 2147483647.
        return magnitude >= magnitude_limit ? std::numeric_limits<int32_t>::min()
                                            : static_cast<int32_t>(-magnitude);
    }
    return magnitude >= magnitude_limit ? std::numeric_limits<int32_t>::max()
                                        : static_cast<int32_t>(magnitude);
}
