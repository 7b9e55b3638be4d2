/*
 * Works out which installed faces a set of characters needs: the substitute face, then the
 * fallback faces that supply what it lacks. Each lacking character marks one fallback at most, and
 * the marked faces are listed in the order of the fallback list, not in that of the characters.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/font/freetype_glyph_source.h"
#include "platform/font/installed_fonts.h"
#include "platform/font/system_fonts.h"

// Each face is asked as the kit's fallback glyph source asks it: its index of characters first,
// then its own character map.
std::vector<FallbackFont> faces_for_characters(const std::vector<char32_t>& characters) {
    const std::vector<FallbackFont>& fallbacks = fallback_fonts();
    const std::string& substitute = substitute_font_file();
    if (substitute.empty()) {
        return {};
    }
    const int charHeight = system_font_char_height("ltn0.pgf");
    std::vector<std::unique_ptr<FreeTypeGlyphSource>> faces(fallbacks.size());
    const auto opened = [&](std::size_t position) {
        if (!faces[position]) {
            faces[position] = FreeTypeGlyphSource::open(fallbacks[position].file, LineRule::systemFont,
                                                        charHeight, fallbacks[position].index);
        }
        return faces[position].get();
    };
    const auto primary = FreeTypeGlyphSource::open(substitute, LineRule::systemFont, charHeight);
    std::vector<bool> used(fallbacks.size());
    for (const char32_t character : characters) {
        // Without a primary face every character is passed over, and the result is the substitute
        // alone.
        if (!primary || primary->hasGlyph(character)) {
            continue;
        }
        for (std::size_t position = 0; position < fallbacks.size(); ++position) {
            // mayHave comes first because it can rule a face out before its file is opened.
            if (fallbacks[position].mayHave(character) && opened(position) &&
                opened(position)->hasGlyph(character)) {
                used[position] = true;
                // The first face wins: where positions 0 and 2 both have the character, only 0 is
                // marked.
                break;
            }
        }
    }
    std::vector<FallbackFont> found = {FallbackFont{substitute, 0, [](char32_t) { return true; }}};
    for (std::size_t position = 0; position < fallbacks.size(); ++position) {
        // The substitute's file already heads the list.
        if (used[position] && fallbacks[position].file != substitute) {
            found.push_back(fallbacks[position]);
        }
    }
    return found;
}
