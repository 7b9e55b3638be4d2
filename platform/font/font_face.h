#pragma once
// The face behind a Font: its glyph source and the glyphs already rendered from it.

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/font/glyph_source.h"

struct FontFace {
    explicit FontFace(std::unique_ptr<GlyphSource> source);

    // The glyph of a character, rendered on first use and kept.
    const Glyph& glyph(char32_t character);
    // Renders every character from first to last into the cache now.
    void prerender(char32_t first, char32_t last);
    // Changes the scale of the glyphs; a new scale drops the glyphs rendered at the old one.
    void setScale(float size);
    int charHeight() const;
    std::size_t cachedGlyphCount() const;

private:
    std::unique_ptr<GlyphSource> source;
    float scale = 1.0f;
    std::unordered_map<char32_t, Glyph> glyphs;
};
