#pragma once
// The kit's own 5 x 7 pixel glyphs for printable ASCII, for the fixed-metrics font.

#include <array>
#include <cstdint>

constexpr int fixedGlyphColumns = 5;
constexpr int fixedGlyphRows = 7;
constexpr char32_t firstFixedGlyph = 0x20;
constexpr char32_t lastFixedGlyph = 0x7E;

// One glyph's rows from the top; bit 4 of each row is its leftmost pixel.
using FixedGlyphRows = std::array<uint8_t, fixedGlyphRows>;

// The rows of a character's glyph; a box for any character outside 0x20 to 0x7E.
const FixedGlyphRows& fixed_glyph_rows(char32_t character);
