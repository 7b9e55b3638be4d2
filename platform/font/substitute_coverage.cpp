/*
 * Opens the substitute face at the first call and keeps the outcome, so after a failed open the
 * answer is false for every character.
 */
#include <memory>

#include "platform/font/freetype_glyph_source.h"
#include "platform/font/installed_fonts.h"
#include "platform/font/system_fonts.h"

bool substitute_font_has(char32_t character) {
    static const std::unique_ptr<FreeTypeGlyphSource> face =
        substitute_font_file().empty()
            ? nullptr
            : FreeTypeGlyphSource::open(substitute_font_file(), LineRule::systemFont,
                                        system_font_char_height("ltn0.pgf"));
    return face && face->hasGlyph(character);
}
