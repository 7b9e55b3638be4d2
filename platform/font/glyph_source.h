#pragma once
// A source of glyphs for one font: renders a character as a coverage mask and knows the
// font's line spacing at the scale the font is drawn at.

#include "platform/raster/pixman_handle.h"

// One rendered character. The mask (an a8 coverage image; null for a blank glyph) has its
// top left corner at (left, top) from the pen, where the pen's y is the top of the line.
struct Glyph {
    int left = 0;
    int top = 0;
    int advance = 0;  // whole pixels the pen moves on
    PixmanImageHandle mask;
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // Sets the scale at which later glyphs are rendered; 1.0 is the font's own size.
    virtual void setScale(float size) = 0;
    // The line spacing in pixels at the current scale.
    virtual int charHeight() const = 0;
    // The glyph of a character, or the source's missing-glyph box where it has none.
    virtual Glyph render(char32_t character) const = 0;
};

// The whole-pixel size of a font measure at a scale, never below one pixel.
int scaled_pixels(int pixels, float size);
