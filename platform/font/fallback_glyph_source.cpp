#include "platform/font/fallback_glyph_source.h"

#include <utility>

FallbackGlyphSource::FallbackGlyphSource(std::unique_ptr<FreeTypeGlyphSource> primary, int charHeight,
                                         const std::vector<FallbackFont>& fallbacks)
    : primary(std::move(primary)), baseCharHeight(charHeight), fallbacks(fallbacks) {}

void FallbackGlyphSource::setScale(float size) {
    scale = size;
    primary->setScale(size);
    for (auto& [position, face] : openedFaces) {
        if (face) {
            face->setScale(size);
        }
    }
}

int FallbackGlyphSource::charHeight() const {
    return primary->charHeight();
}

Glyph FallbackGlyphSource::render(char32_t character) const {
    if (primary->hasGlyph(character)) {
        return primary->render(character);
    }
    if (FreeTypeGlyphSource* fallback = fallbackFor(character)) {
        return fallback->render(character);
    }
    return primary->render(character);
}

// A face is opened only once one of its characters is wanted, and its own character map has the
// last word.
FreeTypeGlyphSource* FallbackGlyphSource::fallbackFor(char32_t character) const {
    for (std::size_t position = 0; position < fallbacks.size(); ++position) {
        if (!fallbacks[position].mayHave(character)) {
            continue;
        }
        FreeTypeGlyphSource* face = opened(position);
        if (face && face->hasGlyph(character)) {
            return face;
        }
    }
    return nullptr;
}

// A fallback face is fitted to the primary face's char_height, like the primary itself, so
// that its glyphs sit on the same baseline and its lines are no taller.
FreeTypeGlyphSource* FallbackGlyphSource::opened(std::size_t position) const {
    auto found = openedFaces.find(position);
    if (found == openedFaces.end()) {
        const FallbackFont& font = fallbacks[position];
        auto face = FreeTypeGlyphSource::open(font.file, LineRule::systemFont, baseCharHeight, font.index);
        if (face && scale != 1.0f) {
            face->setScale(scale);
        }
        found = openedFaces.emplace(position, std::move(face)).first;
    }
    return found->second.get();
}
