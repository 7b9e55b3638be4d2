/*
 * Makes, styles, selects and deletes fonts. load_font parts the paths in two: a firmware path gets
 * a system font, whose chain of sources ends in the built-in glyphs and so always gives a font,
 * while any other path is opened by FreeType alone and gives null on failure. Both ways end in
 * font_from, which wraps the source in a Font. The options given to init_font_kit count only for
 * system fonts loaded after it.
 */
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/font/fallback_glyph_source.h"
#include "platform/font/fixed_glyph_source.h"
#include "platform/font/font_face.h"
#include "platform/font/freetype_glyph_source.h"
#include "platform/font/installed_fonts.h"
#include "platform/font/system_fonts.h"
#include "platform/kit.h"
#include "platform/trace.h"

namespace {

constexpr uint32_t prerender_ascii_option = 0x8000;
constexpr char32_t first_ascii = 0x20;
constexpr char32_t last_ascii = 0x7E;

// The pixel size of fonts that are not system fonts.
constexpr int default_pixel_size = 16;

uint32_t fontKitOptions = 0;

FontHandle font_from(std::unique_ptr<GlyphSource> source, std::string name) {
    FontHandle font(new Font());
    font->face = std::make_unique<FontFace>(std::move(source));
    // A copy of the face's height, to be taken again after each change of scale, as set_font_style
    // does.
    font->char_height = font->face->charHeight();
    font->name = std::move(name);
    return font;
}

std::unique_ptr<FreeTypeGlyphSource> system_font_face(std::string_view path, int charHeight) {
    if (auto face = FreeTypeGlyphSource::open(firmware_file(path), LineRule::systemFont, charHeight)) {
        return face;
    }
    const std::string& substitute = substitute_font_file();
    // Null only when neither the firmware file nor a substitute could be opened.
    return substitute.empty() ? nullptr
                              : FreeTypeGlyphSource::open(substitute, LineRule::systemFont, charHeight);
}

// The console's font file where FreeType can read it, else the substitute face, either with
// the installed faces for the characters it lacks; else the kit's own glyphs at the system
// font's metrics, so that text always shows.
std::unique_ptr<GlyphSource> system_font_source(std::string_view path, int charHeight) {
    if (auto face = system_font_face(path, charHeight)) {
        // The source keeps a reference to the fallback list, which lives in a static and so
        // outlasts every font.
        return std::make_unique<FallbackGlyphSource>(std::move(face), charHeight, fallback_fonts());
    }
    // The advance is half the line height: 18 pixels high gives 9 wide.
    return std::make_unique<FixedGlyphSource>(charHeight, charHeight / 2);
}

}  // namespace

// Defined here, where FontFace is a complete type, as deleting the face needs.
Font::Font() = default;
Font::~Font() = default;

void init_font_kit(uint32_t options) {
    fontKitOptions = options;
}

FontHandle load_font(std::string_view path) {
    const std::string name = file_name(path);
    if (!is_firmware_path(path)) {
        auto source = FreeTypeGlyphSource::open(std::string(path), LineRule::faceMetrics, default_pixel_size);
        return source ? font_from(std::move(source), name) : nullptr;
    }
    FontHandle font = font_from(system_font_source(path, system_font_char_height(name)), name);
    // The glyphs are rendered at the starting scale of 1; a later set_font_style with another size
    // drops them, and they are then rendered on demand.
    if (fontKitOptions & prerender_ascii_option) {
        font->face->prerender(first_ascii, last_ascii);
    }
    return font;
}

FontHandle make_fixed_font(int char_height, int advance) {
    return font_from(std::make_unique<FixedGlyphSource>(char_height, advance), "fixed");
}

void set_font_style(Font* font, float size, uint32_t colour, uint32_t shadow, uint32_t options) {
    if (!font) {
        return;
    }
    // A factor on the height the font was loaded at, not a size in pixels: 1 leaves it as loaded.
    font->size = size;
    font->colour = colour;
    font->shadow = shadow;
    font->options = options;
    if (font->face) {
        font->face->setScale(size);
        font->char_height = font->face->charHeight();
    }
}

void set_font(Font* font) {
    // Null is accepted and leaves no font current; only a real font is traced.
    current_font = font;
    std::ostream* trace = kit_trace();
    if (trace && font) {
        *trace << "font " << font->name << ' ' << font->char_height << '\n';
    }
}

void delete_font(Font* font) {
    // Cleared before the font goes, so that current_font is not left pointing at freed memory.
    if (font == current_font) {
        current_font = nullptr;
    }
    delete font;
}
