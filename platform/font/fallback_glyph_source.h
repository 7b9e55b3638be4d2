#pragma once
// Glyphs of a system font's face, with the characters it lacks drawn from the installed faces
// that have them, on the same lines: a text in any script the machine has a font for shows.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/font/freetype_glyph_source.h"
#include "platform/font/installed_fonts.h"

class FallbackGlyphSource : public GlyphSource {
public:
    // primary is the face opened with LineRule::systemFont at charHeight; fallbacks are searched
    // in order and must outlive the source.
    FallbackGlyphSource(std::unique_ptr<FreeTypeGlyphSource> primary, int charHeight,
                        const std::vector<FallbackFont>& fallbacks);

    void setScale(float size) override;
    int charHeight() const override;
    // The primary face's glyph where it has one, else the first fallback face's that has one,
    // else the primary face's missing-glyph box.
    Glyph render(char32_t character) const override;

private:
    FreeTypeGlyphSource* fallbackFor(char32_t character) const;
    FreeTypeGlyphSource* opened(std::size_t position) const;

    std::unique_ptr<FreeTypeGlyphSource> primary;
    int baseCharHeight;
    float scale = 1.0f;
    const std::vector<FallbackFont>& fallbacks;
    // The fallback faces opened so far, by their position in fallbacks; null for one that
    // FreeType could not open, so that it is tried only once.
    mutable std::unordered_map<std::size_t, std::unique_ptr<FreeTypeGlyphSource>> openedFaces;
};
