/*
 * Cuts one token per call and leaves rest at the space after it.
 */
#include "script/space_tokens.h"

#include <algorithm>

std::string_view takeSpaceToken(std::string_view& rest) {
    // Only spaces: start becomes the size, emptying rest.
    const std::size_t start = std::min(rest.find_first_not_of(' '), rest.size());
    rest.remove_prefix(start);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view token = rest.substr(0, end);
    rest.remove_prefix(end);
    return token;
}
