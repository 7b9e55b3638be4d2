#pragma once
// Glyphs rendered by FreeType from a font file (the system-font substitutes and TTF/OTF files).

#include <memory>
#include <string>

#include "platform/font/freetype_handles.h"
#include "platform/font/glyph_source.h"

// How a face's size and line are chosen.
enum class LineRule {
    // The console's system fonts: lines of a given char_height with the baseline at
    // char_height / 2 + 1 from the top, the face at the largest pixel size that fits the line.
    systemFont,
    // Any other font: a given pixel size, the face's own line spacing and ascender.
    faceMetrics,
};

class FreeTypeGlyphSource : public GlyphSource {
public:
    // For systemFont, measure is the char_height; for faceMetrics, the pixel size. faceIndex
    // picks a face of a font collection. Null when FreeType cannot open it as a scalable face.
    static std::unique_ptr<FreeTypeGlyphSource> open(const std::string& path, LineRule rule, int measure,
                                                     int faceIndex = 0);

    void setScale(float size) override;
    int charHeight() const override;
    Glyph render(char32_t character) const override;
    // Whether the face has a glyph of its own for the character, rather than its missing-glyph box.
    bool hasGlyph(char32_t character) const;

private:
    FreeTypeGlyphSource(const std::string& path, LineRule rule, int measure, int faceIndex);
    bool sizeTo(int pixels);

    // Declared first so that it outlives the face.
    FreeTypeLibrary library;
    FreeTypeFace face;
    LineRule rule;
    int baseMeasure;
    int lineHeight = 0;
    int baseline = 0;
};
