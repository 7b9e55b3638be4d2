/*
 * Writes a bookmark as a header line and five name=value lines, and reads it back. Both directions
 * go through field_names in order, so the indexes into values depend on that order. Reading takes
 * lines off the front of the text and gives up at the first that does not match; the numbers are
 * checked once all the lines are there.
 */
#include "player/bookmark_file.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/log_text.h"

namespace {

constexpr std::string_view header = "hanashi bookmark 1";
constexpr std::array<std::string_view, 5> field_names = {"novel", "command", "script-size", "script-modified",
                                                         "script-crc32"};

template <typename Number>
std::optional<Number> wholeNumber(std::string_view text, int base = 10) {
    Number value{};
    // Twenty characters hold the longest 64-bit values, 18446744073709551615 and
    // -9223372036854775808.
    if (text.empty() || text.size() > 20 || text.front() == '+') {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be used up: 12x stops at the x and is refused.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Splits off the first line, which must end in a line feed.
std::optional<std::string_view> takeLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return line;
}

}  // namespace

std::string bookmarkText(const Bookmark& bookmark) {
    // Eight hex digits and the zero that ends the string, which to_chars does not write.
    char crc[9] = {};
    std::to_chars(crc, crc + 8, bookmark.script.crc32, 16);
    const std::array<std::string, field_names.size()> values = {
        log_text(bookmark.novel), std::to_string(bookmark.command), std::to_string(bookmark.script.size),
        std::to_string(bookmark.script.modifiedNs), crc};
    std::string text = std::string(header) + "\n";
    for (std::size_t index = 0; index < field_names.size(); ++index) {
        text += std::string(field_names[index]) + "=" + values[index] + "\n";
    }
    return text;
}

std::optional<Bookmark> parseBookmark(std::string_view text) {
    // A missing line is an empty optional, which differs from the header too.
    if (takeLine(text) != header) {
        return std::nullopt;
    }
    std::array<std::string_view, field_names.size()> values;
    for (std::size_t index = 0; index < field_names.size(); ++index) {
        const std::optional<std::string_view> line = takeLine(text);
        // The name has matched by the time substr runs, so its length lies within the line and a
        // missing = gives an empty text, not an exception.
        if (!line || !line->starts_with(field_names[index]) ||
            line->substr(field_names[index].size(), 1) != "=") {
            return std::nullopt;
        }
        values[index] = line->substr(field_names[index].size() + 1);
    }
    const auto command = wholeNumber<uint64_t>(values[1]);
    const auto size = wholeNumber<int64_t>(values[2]);
    const auto modified = wholeNumber<int64_t>(values[3]);
    const auto crc = wholeNumber<uint32_t>(values[4], 16);
    // Text left after the last field counts as damage. The limit on command matters where size_t
    // is narrower than 64 bits, as the cast below would cut the number short.
    if (!text.empty() || values[0].empty() || !command || !size || *size < 0 || !modified || !crc ||
        *command > std::numeric_limits<std::size_t>::max()) {
        return std::nullopt;
    }
    return Bookmark{std::string(values[0]), static_cast<std::size_t>(*command),
                    ScriptIdentity{*size, *modified, *crc}};
}
