/*
 * Counts a text's words and characters in one pass and notes what the handheld cannot draw. Each
 * step reads one character and moves the position past it, and the tests that follow rely on how
 * many bytes it took. beyondLatinMessage then words the result, and is meant for facts with at
 * least one such character.
 */
#include "author/check/text_rules.h"

#include <algorithm>
#include <vector>

#include "platform/font/utf8_reader.h"
#include "platform/handheld_model.h"

namespace {

constexpr std::size_t characters_named = 3;

}  // namespace

TextFacts readText(std::string_view text) {
    TextFacts facts;
    std::vector<char32_t> named;
    bool inWord = false;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        // ASCII, most of every text, is read without the decoder.
        const auto byte = static_cast<unsigned char>(text[position]);
        const char32_t character = byte < 0x80 ? text[position++] : read_character(text, position);
        const bool space = character == ' ';
        // A word is counted at its first character, so spaces in a row add none: "a  bc" has 2
        // words and 3 characters. Only the space splits; a tab counts as a character.
        facts.words += !space && !inWord ? 1 : 0;
        facts.characters += space ? 0 : 1;
        inWord = !space;
        // A byte of 0x80 or more read alone is one that starts no valid sequence.
        if (position - start == 1 && static_cast<unsigned char>(text[start]) >= 0x80) {
            // value_or keeps the position of the first such byte. The byte has already been
            // counted as a character.
            facts.firstInvalidByte = facts.firstInvalidByte.value_or(start);
            continue;
        }
        if (handheld_has_glyph(character)) {
            continue;
        }
        ++facts.beyondLatin;
        // The count above goes on past this limit and includes repeats: "ああい" gives 3 characters
        // but names "あ, い".
        if (named.size() < characters_named &&
            std::find(named.begin(), named.end(), character) == named.end()) {
            named.push_back(character);
            facts.firstBeyondLatin += (facts.firstBeyondLatin.empty() ? "" : ", ") +
                                      std::string(text.substr(start, position - start));
        }
    }
    return facts;
}

std::string beyondLatinMessage(std::string_view subject, const TextFacts& facts) {
    return "the " + std::string(subject) + " has " + std::to_string(facts.beyondLatin) +
           (facts.beyondLatin == 1 ? " character" : " characters") +
           " that the handheld's Latin system fonts lack, and it draws none of them: " +
           facts.firstBeyondLatin;
}
