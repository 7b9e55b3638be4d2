/*
 * Cuts views off the front of the caller's bytes, which must outlive them.
 */
#include "platform/line_reader.h"

std::optional<std::string_view> LineReader::next() {
    if (rest.empty()) {
        return std::nullopt;
    }
    const std::size_t feed = rest.find('\n');
    const std::string_view line = rest.substr(0, feed);
    // npos + 1 would wrap to 0 and give the last line for ever.
    rest.remove_prefix(feed == std::string_view::npos ? rest.size() : feed + 1);
    return line;
}
