/*
 * Falls back to the asked path when the lookup answers with an empty string, so callers never
 * receive an empty path for a named file.
 */
#include "library/card_path.h"

#include <iostream>

#include "platform/console.h"

std::string cardPath(const std::string& path) {
    std::string found = find_path_any_case(path);
    return found.empty() ? path : found;
}

void logCardPath(const std::string& asked, const std::string& used) {
    if (asked != used) {
        std::cout << "Using " << used << " for " << asked << ", whose name differs only in case" << std::endl;
    }
}
