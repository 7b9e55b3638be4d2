/*
 * Decodes one character at a position and encodes one back. read_character() finds the lead byte's
 * form in a table, checks the length and the second byte's range, then gathers six bits from each
 * following byte. At a mismatch it takes the lead byte alone, so position moves on with every call
 * and a caller's loop ends.
 */
#include "platform/font/utf8_reader.h"

#include <cstdint>

namespace {

// The well-formed UTF-8 sequences by their lead byte. The second byte's narrower range rules
// out overlong forms, the surrogates (U+D800 to U+DFFF) and anything past U+10FFFF.
struct SequenceForm {
    uint8_t firstLead;
    uint8_t lastLead;
    int length;
    uint8_t secondLow;
    uint8_t secondHigh;
};

constexpr SequenceForm sequenceForms[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// Null for ASCII as well as for bytes that cannot start a sequence, such as 0x80 or 0xC0.
const SequenceForm* form_of(uint8_t lead) {
    for (const SequenceForm& form : sequenceForms) {
        if (lead >= form.firstLead && lead <= form.lastLead) {
            return &form;
        }
    }
    return nullptr;
}

bool is_continuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

char32_t read_character(std::string_view text, std::size_t& position) {
    const auto byteAt = [&](std::size_t index) { return static_cast<uint8_t>(text[index]); };
    const uint8_t lead = byteAt(position);
    const SequenceForm* form = form_of(lead);
    // Has to be settled before the second byte is read, since a sequence cut off by the end of the
    // text may not have one.
    const bool complete = form && position + form->length <= text.size();
    if (!complete || byteAt(position + 1) < form->secondLow || byteAt(position + 1) > form->secondHigh) {
        ++position;
        return lead;
    }
    // The mask strips the length marker, 0x0F for three bytes: E3 81 82 starts as 3, becomes 0xC1
    // and ends as U+3042.
    char32_t character = lead & (0x7F >> form->length);
    for (int offset = 1; offset < form->length; ++offset) {
        const uint8_t byte = byteAt(position + offset);
        // Matters from the third byte on, as the second has passed its narrower range; position
        // has not moved yet, so one step lands just after the lead.
        if (!is_continuation(byte)) {
            ++position;
            return lead;
        }
        character = (character << 6) | (byte & 0x3F);
    }
    position += form->length;
    return character;
}

// A byte that was read as Latin-1 comes back as two: 0xE9 becomes C3 A9.
void append_utf8(std::string& text, char32_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | character >> 6);
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        text += static_cast<char>(0xE0 | character >> 12);
        text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | character >> 18);
        text += static_cast<char>(0x80 | (character >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}
