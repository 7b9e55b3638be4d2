#pragma once
// What the handheld makes of a text's characters, and how much reading a text is.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What one reading of a text finds in its characters, as the kit reads them (UTF-8 where the
// bytes are valid, else each byte as its Latin-1 character).
struct TextFacts {
    // Words as the text box splits them (at spaces), and characters other than spaces.
    int words = 0;
    int characters = 0;
    // The position of the first byte that starts no valid UTF-8 sequence; none for valid text.
    std::optional<std::size_t> firstInvalidByte;
    // Characters of valid UTF-8 beyond Latin-1, which the handheld's system fonts lack, and the
    // first few distinct ones, as "あ, い, う".
    int beyondLatin = 0;
    std::string firstBeyondLatin;
};
TextFacts readText(std::string_view text);
// "the text has 4 characters that the handheld's Latin system fonts lack, ...", of a subject
// ("text", "title") with characters beyond Latin-1.
std::string beyondLatinMessage(std::string_view subject, const TextFacts& facts);
