/*
 * Walks the bytes one character at a time and either copies the character's bytes unchanged or
 * spells each of them as a hex escape.
 */
#include "platform/log_text.h"

#include "platform/font/utf8_reader.h"

namespace {

bool is_shown_as_escape(char32_t character) {
    // Without its own escape, a backslash followed by x0A in a name would read the same as an
    // escaped line feed.
    return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == '\\';
}

}  // namespace

std::string hex_escape(unsigned char byte) {
    constexpr char hex_digits[] = "0123456789ABCDEF";
    return {'\\', 'x', hex_digits[byte >> 4], hex_digits[byte & 0xF]};
}

std::string log_text(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t position = 0;
    while (position < bytes.size()) {
        const std::size_t start = position;
        const char32_t character = read_character(bytes, position);
        const std::string_view taken = bytes.substr(start, position - start);
        // A byte from 0x80 taken alone is no UTF-8 character but a stray byte.
        const bool invalid = taken.size() == 1 && character >= 0x80;
        if (invalid || is_shown_as_escape(character)) {
            // The bytes are escaped, not the code point: U+0085, held as C2 85, becomes \xC2\x85.
            for (const char byte : taken) {
                text += hex_escape(static_cast<unsigned char>(byte));
            }
        } else {
            text += taken;
        }
    }
    return text;
}
