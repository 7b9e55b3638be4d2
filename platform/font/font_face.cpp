/*
 * Answers requests for glyphs and lines from caches that fill on first use, so that a repeated
 * character or text need not be rendered again. A line missing from its cache is rendered with
 * this same face. The caches hold one scale at a time, so a glyph reference lasts only until
 * setScale brings a new one.
 */
#include "platform/font/font_face.h"

#include <utility>

#include "platform/handheld_model.h"
#include "platform/kit_settings.h"

FontFace::FontFace(std::unique_ptr<GlyphSource> source) : source(std::move(source)) {}

const Glyph& FontFace::glyph(char32_t character) {
    if (character < asciiGlyphs.size() && asciiGlyphs[character] != nullptr) {
        return *asciiGlyphs[character];
    }
    // Checked before the glyphs kept, which the font renders whatever the settings; ASCII,
    // kept above, the handheld has.
    if (kit_settings().glyphs == GlyphSet::handheld && !handheld_has_glyph(character)) {
        // Static, so that the returned reference outlives the call; the refusal is not cached, and
        // the setting is asked again next time.
        static const Glyph nothing;
        return nothing;
    }
    auto found = glyphs.find(character);
    if (found == glyphs.end()) {
        found = glyphs.emplace(character, source->render(character)).first;
    }
    if (character < asciiGlyphs.size()) {
        asciiGlyphs[character] = &found->second;
    }
    return found->second;
}

void FontFace::prerender(char32_t first, char32_t last) {
    for (char32_t character = first; character <= last; ++character) {
        glyph(character);
    }
}

const RenderedLine* FontFace::line(std::string_view text) {
    if (const RenderedLine* kept = lines.find(text)) {
        return kept;
    }
    return lines.keep(text, render_line(*this, text));
}

void FontFace::setScale(float size) {
    // Restyling a font at the same size keeps its caches.
    if (size == scale) {
        return;
    }
    scale = size;
    source->setScale(size);
    lines.clear();
    glyphs.clear();
    // These pointers lead into the map just cleared and would dangle.
    asciiGlyphs.fill(nullptr);
}

int FontFace::charHeight() const {
    return source->charHeight();
}

std::size_t FontFace::cachedGlyphCount() const {
    return glyphs.size();
}

std::size_t FontFace::cachedLineCount() const {
    return lines.lineCount();
}
