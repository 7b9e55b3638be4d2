#pragma once
// The kit's own 5 x 7 pixel glyphs for printable ASCII, for the fixed-metrics font.

#include <array>
#include <cstdint>

constexpr int fixed_glyph_column_count = 5;
constexpr int fixed_glyph_row_count = 7;
constexpr char32_t first_fixed_glyph = 0x20;
constexpr char32_t last_fixed_glyph = 0x7E;

// One glyph's rows from the top; bit 4 of each row is its leftmost pixel.
using FixedGlyphRows = std::array<uint8_t, fixed_glyph_row_count>;

// The rows of a character's glyph; a box for any character outside 0x20 to 0x7E.
const FixedGlyphRows& fixed_glyph_rows(char32_t character);
