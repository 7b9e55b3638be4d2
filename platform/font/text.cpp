#include <cstdint>
#include <ostream>
#include <string_view>

#include <pixman.h>

#include "platform/font/font_face.h"
#include "platform/font/rendered_line.h"
#include "platform/font/utf8_reader.h"
#include "platform/kit.h"
#include "platform/raster/pixel_format.h"
#include "platform/raster/pixman_handle.h"
#include "platform/raster/screen.h"
#include "platform/trace.h"

namespace {

// The face of the current font; null when there is no font to draw with.
FontFace* current_face() {
    return current_font ? current_font->face.get() : nullptr;
}

// A 0xAABBGGRR colour as a pixman solid source.
PixmanImageHandle solid_source(uint32_t colour) {
    const pixman_color_t pixmanColour = premultiplied_colour(colour);
    return PixmanImageHandle(pixman_image_create_solid_fill(&pixmanColour));
}

// No glyph reaches further left of its pen than a line is high, so once the pen is that far
// past the screen's right edge nothing more of the line can show.
int last_visible_pen(const Font& font) {
    return screen_width + 2 * font.char_height;
}

// Blends the glyphs of the text in one colour, the pen starting at (x, y), the line's top,
// up to the right edge of the screen: a line of millions of characters costs only what shows.
void draw_glyphs(FontFace& face, int x, int y, std::string_view text, uint32_t colour) {
    const PixmanImageHandle source = solid_source(colour);
    pixman_image_t* target = screen_target();
    if (!source || !target) {
        return;
    }
    const int stop = last_visible_pen(*current_font);
    int pen = x;
    for (std::size_t position = 0; position < text.size() && pen < stop;) {
        const Glyph& glyph = face.glyph(read_character(text, position));
        if (glyph.mask) {
            pixman_image_composite32(PIXMAN_OP_OVER, source.get(), glyph.mask.get(), target, 0, 0, 0, 0,
                                     pen + glyph.left, y + glyph.top,
                                     pixman_image_get_width(glyph.mask.get()),
                                     pixman_image_get_height(glyph.mask.get()));
        }
        pen += glyph.advance;
    }
}

// Blends the layers of a rendered line in one colour, its first pen at (x, y).
void draw_layers(const RenderedLine& line, int64_t x, int64_t y, uint32_t colour) {
    const PixmanImageHandle source = solid_source(colour);
    pixman_image_t* target = screen_target();
    if (!source || !target) {
        return;
    }
    for (const LineLayer& layer : line.layers) {
        const int64_t left = x + layer.left;
        const int64_t top = y + layer.top;
        const int width = pixman_image_get_width(layer.mask.get());
        const int height = pixman_image_get_height(layer.mask.get());
        if (left >= screen_width || top >= screen_height || left + width <= 0 || top + height <= 0) {
            continue;
        }
        pixman_image_composite32(PIXMAN_OP_OVER, source.get(), layer.mask.get(), target, 0, 0, 0, 0,
                                 static_cast<int32_t>(left), static_cast<int32_t>(top), width, height);
    }
}

// Whether both the shadow and the glyphs reach the line's last character before the pen
// passes the point where glyph-by-glyph drawing stops.
bool whole_line_drawn(const RenderedLine& line, int x) {
    return int64_t{x} + 1 + line.lastPen < last_visible_pen(*current_font);
}

void trace_text(int x, int y, std::string_view text) {
    std::ostream* trace = kit_trace();
    if (!trace) {
        return;
    }
    *trace << "text " << x << ' ' << y << ' ' << text_width(text) << ' ';
    write_trace_text(*trace, text);
    *trace << '\n';
}

}  // namespace

// The whole shadow goes down before any glyph, so that no glyph's shadow covers its neighbour.
// A text box draws the same lines every frame: a line is rendered once into masks, and drawn
// from them with the same blends, pixel for pixel, as glyph by glyph.
void draw_text(int x, int y, std::string_view text) {
    trace_text(x, y, text);
    FontFace* face = current_face();
    if (!face) {
        return;
    }
    const bool shadowed = current_font->shadow >> 24 != 0;
    if (const RenderedLine* line = face->line(text); line && whole_line_drawn(*line, x)) {
        if (shadowed) {
            draw_layers(*line, int64_t{x} + 1, int64_t{y} + 1, current_font->shadow);
        }
        draw_layers(*line, x, y, current_font->colour);
        return;
    }
    if (shadowed) {
        draw_glyphs(*face, x + 1, y + 1, text, current_font->shadow);
    }
    draw_glyphs(*face, x, y, text, current_font->colour);
}

int text_width(std::string_view text) {
    FontFace* face = current_face();
    if (!face) {
        return 0;
    }
    int width = 0;
    for (std::size_t position = 0; position < text.size();) {
        width += face->glyph(read_character(text, position)).advance;
    }
    return width;
}
