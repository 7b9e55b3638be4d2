#include "script/script_lines.h"

#include <algorithm>
#include <cstring>

namespace {

// How many bytes come before the first byte of the given value; all of them when none is.
std::size_t lengthBefore(std::string_view bytes, char value) {
    const void* found = std::memchr(bytes.data(), value, bytes.size());
    return found == nullptr ? bytes.size()
                            : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
}

}  // namespace

// The file is in memory already, so lines are found by scanning for line feeds rather than
// read one at a time; this keeps very long files and very long lines cheap.
std::vector<std::string_view> scriptLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t lineLength = lengthBefore(bytes, '\n');
        const std::string_view line = bytes.substr(0, lineLength);
        lines.push_back(line.substr(0, lengthBefore(line, '\0')));
        bytes.remove_prefix(std::min(lineLength + 1, bytes.size()));
    }
    return lines;
}
