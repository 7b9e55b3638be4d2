#pragma once
// The face behind a Font: its glyph source, the glyphs already rendered from it, and the
// lines of text last drawn in it.

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/font/glyph_source.h"
#include "platform/font/line_cache.h"
#include "platform/font/rendered_line.h"

struct FontFace {
    explicit FontFace(std::unique_ptr<GlyphSource> source);

    // The glyph of a character, rendered on first use and kept.
    const Glyph& glyph(char32_t character);
    // Renders every character from first to last into the cache now.
    void prerender(char32_t first, char32_t last);
    // The text rendered as one line, kept from an earlier call or rendered now; null where
    // render_line gives none or the line is too large to keep.
    const RenderedLine* line(std::string_view text);
    // Changes the scale of the glyphs; a new scale drops the glyphs and lines rendered at the
    // old one.
    void setScale(float size);
    int charHeight() const;
    std::size_t cachedGlyphCount() const;
    std::size_t cachedLineCount() const;

    // A text box's worth of lines several times over, in a few hundred kilobytes at the sizes
    // of the system fonts.
    static constexpr std::size_t most_cached_lines = 64;
    static constexpr std::size_t most_cached_line_bytes = 2 << 20;

private:
    std::unique_ptr<GlyphSource> source;
    float scale = 1.0f;
    std::unordered_map<char32_t, Glyph> glyphs;
    // The ASCII glyphs of the map again, found without hashing: text is mostly ASCII, and
    // measuring it looks up every character. The map's elements never move, so the pointers
    // stay good until the map is cleared.
    std::array<const Glyph*, 128> asciiGlyphs{};
    LineCache lines{most_cached_lines, most_cached_line_bytes};
};
