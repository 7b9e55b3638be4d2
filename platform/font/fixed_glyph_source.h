#pragma once
// Glyphs drawn from the kit's own bitmaps: every character advances the same whole number of
// pixels, on lines of a fixed height, with the glyph tops at the top of the line.

#include "platform/font/glyph_source.h"

class FixedGlyphSource : public GlyphSource {
public:
    FixedGlyphSource(int charHeight, int advance);

    void setScale(float size) override;
    int charHeight() const override;
    Glyph render(char32_t character) const override;

private:
    int baseCharHeight;
    int baseAdvance;
    int lineHeight;
    int characterAdvance;
};
