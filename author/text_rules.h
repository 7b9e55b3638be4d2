#pragma once
// What the handheld makes of a text's characters, and how much reading a text is.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Where the bytes stop being valid UTF-8: the position of the first byte that starts no valid
// sequence, which the player draws as its Latin-1 character; none for valid text.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text);

// The characters of valid UTF-8 beyond Latin-1, which the handheld's system fonts lack.
struct MissingCharacters {
    int count = 0;
    std::string first;  // the first few distinct ones, as "あ, い, う"
};
MissingCharacters charactersBeyondLatin(std::string_view text);

// Words as the text box splits them (at spaces), and characters other than spaces.
struct TextAmount {
    int words = 0;
    int characters = 0;
};
TextAmount textAmount(std::string_view text);
