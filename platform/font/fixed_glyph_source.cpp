#include "platform/font/fixed_glyph_source.h"

#include <algorithm>
#include <cstdint>

#include "platform/font/fixed_glyphs.h"

namespace {

// A glyph cell is its 5 x 7 pixels and a one-pixel gap right and below.
constexpr int cell_width = fixed_glyph_column_count + 1;
constexpr int cell_height = fixed_glyph_row_count + 1;

}  // namespace

FixedGlyphSource::FixedGlyphSource(int charHeight, int advance)
    : baseCharHeight(std::max(1, charHeight)),
      baseAdvance(std::max(1, advance)),
      lineHeight(baseCharHeight),
      characterAdvance(baseAdvance) {}

void FixedGlyphSource::setScale(float size) {
    lineHeight = scaled_pixels(baseCharHeight, size);
    characterAdvance = scaled_pixels(baseAdvance, size);
}

int FixedGlyphSource::charHeight() const {
    return lineHeight;
}

// The bitmap grows by whole pixels as far as the cell allows, and is cut to the character's
// advance and line so that text never reaches outside the box its metrics promise.
Glyph FixedGlyphSource::render(char32_t character) const {
    Glyph glyph;
    glyph.advance = characterAdvance;
    const FixedGlyphRows& rows = fixed_glyph_rows(character);
    if (std::all_of(rows.begin(), rows.end(), [](uint8_t row) { return row == 0; })) {
        return glyph;
    }

    const int pixelSize = std::max(1, std::min(characterAdvance / cell_width, lineHeight / cell_height));
    const int width = std::min(fixed_glyph_column_count * pixelSize, characterAdvance);
    const int height = std::min(fixed_glyph_row_count * pixelSize, lineHeight);
    glyph.mask.reset(pixman_image_create_bits(PIXMAN_a8, width, height, nullptr, 0));
    if (!glyph.mask) {
        return glyph;
    }
    auto* coverage = reinterpret_cast<uint8_t*>(pixman_image_get_data(glyph.mask.get()));
    const int stride = pixman_image_get_stride(glyph.mask.get());
    for (int y = 0; y < height; ++y) {
        const uint8_t row = rows[y / pixelSize];
        for (int x = 0; x < width; ++x) {
            const bool set = (row >> (fixed_glyph_column_count - 1 - x / pixelSize)) & 1;
            coverage[y * stride + x] = set ? 0xFF : 0x00;
        }
    }
    return glyph;
}
