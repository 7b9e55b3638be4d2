/*
 * Measures text one character at a time: read_character moves the position past what it read, and
 * the distance moved tells a lone invalid byte from a whole sequence.
 */
#include "author/text_rules.h"

#include <vector>

#include "platform/font/utf8_reader.h"

namespace {

constexpr char32_t last_latin1 = 0xFF;
constexpr std::size_t characters_named = 3;

// A byte of 0x80 or more read alone is one that starts no valid sequence.
bool readAsByte(std::string_view text, std::size_t start, std::size_t end) {
    return end - start == 1 && static_cast<unsigned char>(text[start]) >= 0x80;
}

}  // namespace

std::optional<std::size_t> firstInvalidUtf8(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        read_character(text, position);
        if (readAsByte(text, start, position)) {
            return start;
        }
    }
    return std::nullopt;
}

MissingCharacters charactersBeyondLatin(std::string_view text) {
    MissingCharacters missing;
    std::vector<char32_t> named;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        const char32_t character = read_character(text, position);
        // Invalid bytes are passed over here, since firstInvalidUtf8 reports them.
        if (character <= last_latin1 || readAsByte(text, start, position)) {
            continue;
        }
        ++missing.count;
        bool seen = false;
        for (const char32_t earlier : named) {
            seen = seen || earlier == character;
        }
        // The count includes repeats while the list does not: "ああいうえ" gives 5 and "あ, い, う".
        if (!seen && named.size() < characters_named) {
            named.push_back(character);
            missing.first +=
                (missing.first.empty() ? "" : ", ") + std::string(text.substr(start, position - start));
        }
    }
    return missing;
}

TextAmount textAmount(std::string_view text) {
    TextAmount amount;
    bool inWord = false;
    for (std::size_t position = 0; position < text.size();) {
        // This must be looked up before read_character moves the position on.
        const bool space = text[position] == ' ';
        read_character(text, position);
        // A word counts at its first character, so a run of spaces adds none: "a  bc" gives 2
        // words and 3 characters. Tabs and line breaks do not part words.
        amount.words += !space && !inWord ? 1 : 0;
        amount.characters += space ? 0 : 1;
        inWord = !space;
    }
    return amount;
}
