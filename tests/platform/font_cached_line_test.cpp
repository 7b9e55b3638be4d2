/*
 * Checks that draw_text, which keeps the masks of drawn lines in the font's face, gives the same
 * pixels as blending each glyph separately with pixman. A comparison paints the striped
 * background, draws the reference, copies the screen, paints the background again and calls
 * draw_text. Both drawings share one screen, so the copy has to be taken in between. The style and
 * the current font must be set before draw_text is called. The table covers many single lines, and
 * the LineKeepingTest cases cover what the face keeps from one call to the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <pixman.h>

#include "platform/font/font_face.h"
#include "platform/font/utf8_reader.h"
#include "platform/kit.h"
#include "platform/raster/pixel_format.h"
#include "platform/raster/pixman_handle.h"
#include "platform/raster/screen.h"
#include "screen_pixels.h"
#include "text_colours.h"

namespace {

const std::string storyLine = "Line 0: the rain had been falling since dawn, soft and steady.";
// Where two glyphs share a pixel, separate blends cover it twice: two opaque glyphs with half
// coverage leave 0.5 * 0.5 = 0.25 of the background. A mask for the whole line has to reach the
// same result.
const std::string overlappingGlyphs = "ffi fj Ty AV W. //// \\\\ jj yyy gg LT";
const std::string cjkLine =
    "Kana \xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF"
    "\xE3\x80\x81\xE4\xB8\x96\xE7\x95\x8C";

// A screen of stripes in several colours and a half-transparent band, so that every blend
// of the text shows in the pixels.
void draw_background() {
    clear_screen(0xFF203040);
    const uint32_t colours[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF, 0xFF000000, 0xFF7F7F7F};
    // The last stripe may extend past the right edge, where it is clipped. The six colours repeat
    // through the remainder.
    for (int stripe = 0; stripe * 17 < screen_width; ++stripe) {
        draw_filled_rect(stripe * 17, 0, stripe * 17 + 17, screen_height, colours[stripe % 6]);
    }
    // The band comes after the stripes because it blends with them. It spans rows 90 to 130, so
    // the lines drawn at y 100 and 120 start inside it.
    draw_filled_rect(0, 90, screen_width, 130, 0x80FF8040);
}

PixmanImageHandle solid(uint32_t colour) {
    // pixman blends premultiplied colours, so the alpha has to be multiplied in first: white at
    // alpha 0x80 becomes about half in each channel.
    const pixman_color_t fill = premultiplied_colour(colour);
    return PixmanImageHandle(pixman_image_create_solid_fill(&fill));
}

// Every glyph of the text blended on its own, the pen stopping two line heights past the
// right edge: the line as draw_text has always drawn it.
void blend_glyph_by_glyph(const Font& font, int x, int y, const std::string& text, uint32_t colour) {
    const PixmanImageHandle source = solid(colour);
    const int stop = screen_width + 2 * font.char_height;
    int pen = x;
    // The loop has no step of its own: read_character takes position by reference and moves it
    // past the bytes it read.
    for (std::size_t position = 0; position < text.size() && pen < stop;) {
        const Glyph& glyph = font.face->glyph(read_character(text, position));
        // A glyph without a mask draws nothing, but its advance below still moves the pen, or the
        // rest of the line would shift left.
        if (glyph.mask) {
            // The solid colour is the source and the glyph its coverage. pixman clips to the
            // target, so glyphs partly or wholly off the screen need no check here.
            pixman_image_composite32(PIXMAN_OP_OVER, source.get(), glyph.mask.get(), screen_target(), 0, 0, 0,
                                     0, pen + glyph.left, y + glyph.top,
                                     pixman_image_get_width(glyph.mask.get()),
                                     pixman_image_get_height(glyph.mask.get()));
        }
        pen += glyph.advance;
    }
}

void draw_glyph_by_glyph(const Font& font, int x, int y, const std::string& text) {
    // The top byte is the alpha, and at zero the shadow is left out. The shadow of the whole text
    // goes first, one pixel right and down, so it never darkens a neighbouring glyph already
    // drawn.
    if (font.shadow >> 24 != 0) {
        blend_glyph_by_glyph(font, x + 1, y + 1, text, font.shadow);
    }
    blend_glyph_by_glyph(font, x, y, text, font.colour);
}

// The table names its fonts by kind, so no font is loaded until a test asks for one.
enum class FontKind { regular, small, fixed };

FontHandle font_of(FontKind kind) {
    switch (kind) {
        case FontKind::regular:
            return load_font("flash0:/font/ltn0.pgf");
        case FontKind::small:
            return load_font("flash0:/font/ltn8.pgf");
        case FontKind::fixed:
            return make_fixed_font(8, 6);
    }
    // Reached only for a value outside the enum. The test asserts the handle before using it, so
    // null ends the test there.
    return nullptr;
}

struct LineCase {
    const char* name;
    FontKind font;
    float size;
    std::string text;
    int x;
    int y;
    uint32_t colour;
    uint32_t shadow;
    // Whether the font keeps the line for drawing it again.
    bool kept;
};

// GoogleTest finds this overload by the argument's type and prints the name of a failing row
// instead of its raw bytes.
void PrintTo(const LineCase& row, std::ostream* out) {
    *out << row.name;
}

class CachedLineTest : public testing::TestWithParam<LineCase> {
protected:
    // The current font is shared by the whole program. Clearing it here works even when an ASSERT
    // ends the test early, and the next test starts without this one's font.
    void TearDown() override { set_font(nullptr); }
};

// The line is drawn twice, once as its masks are made and once from the masks kept, and both
// times gives the pixels of the glyphs blended one by one, shadows first.
TEST_P(CachedLineTest, DrawsThePixelsOfGlyphByGlyph) {
    const LineCase& row = GetParam();
    FontHandle font = font_of(row.font);
    ASSERT_TRUE(font);
    set_font_style(font.get(), row.size, row.colour, row.shadow, 0);
    set_font(font.get());

    draw_background();
    // The reference does not call draw_text, so it adds no line to the face, and the first pass
    // below has to make the masks itself.
    draw_glyph_by_glyph(*font, row.x, row.y, row.text);
    // This is a copy, needed because the passes below paint over the same screen.
    const std::vector<uint16_t> expected = screen_pixels();
    for (const char* pass : {"first", "again"}) {
        draw_background();
        draw_text(row.x, row.y, row.text);
        EXPECT_EQ(screen_pixels(), expected) << "drawn " << pass;
    }
    // Two draws of one text must leave one line, not two. Rows that expect no kept line must still
    // match in pixels both times.
    EXPECT_EQ(font->face->cachedLineCount(), row.kept ? 1u : 0u);
}

constexpr uint32_t white = 0xFFFFFFFF;
constexpr uint32_t black = 0xFF000000;

// Whether a line is kept depends on its width and not on its place: the row far off the screen is
// kept, while the doubled story line, wider than the screen, is not. The Latin-1 row holds bytes
// that are not valid UTF-8, and both ways of drawing have to read them alike.
INSTANTIATE_TEST_SUITE_P(
    Lines, CachedLineTest,
    testing::Values(
        LineCase{"RegularSubstitute", FontKind::regular, 1.0f, storyLine, 10, 40, white, black, true},
        LineCase{"SmallSubstitute", FontKind::small, 1.0f, storyLine, 10, 40, white, black, true},
        LineCase{"SmallSubstituteWithoutShadow", FontKind::small, 1.0f, storyLine, 10, 40, white, no_shadow,
                 true},
        LineCase{"ScaledSubstitute", FontKind::regular, 1.7f, "The rain had been falling,", 0, 60, white,
                 black, true},
        LineCase{"OverlappingGlyphs", FontKind::regular, 1.0f, overlappingGlyphs, 12, 100, white, black,
                 true},
        LineCase{"OverlappingGlyphsInAlphaColours", FontKind::regular, 1.5f, overlappingGlyphs, 12, 100,
                 0x80FFFFFF, 0x800000FF, true},
        LineCase{"AlphaColours", FontKind::small, 1.0f, storyLine, 10, 100, 0x9F40FFC0, 0x60000000, true},
        LineCase{"FallbackCjkGlyphs", FontKind::regular, 1.0f, cjkLine, 30, 100, white, black, true},
        LineCase{"FallbackCjkGlyphsInAlphaColours", FontKind::small, 1.3f, cjkLine, 30, 100, 0xC0FFFFFF,
                 0x80FF0000, true},
        LineCase{"Latin1Bytes", FontKind::small, 1.0f, "Caf\xE9 \xFF\x80 na\xEFve", 10, 40, white, black,
                 true},
        LineCase{"FixedFont", FontKind::fixed, 1.0f, "Hello, world #@", 10, 40, white, black, true},
        LineCase{"ScaledFixedFontInAlphaColours", FontKind::fixed, 2.5f, "Hello, world #@", 10, 40,
                 0x80FFFFFF, 0x80000000, true},
        LineCase{"PastTheLeftEdge", FontKind::regular, 1.0f, storyLine, -123, 40, white, black, true},
        LineCase{"PastTheTopEdge", FontKind::regular, 1.0f, storyLine, 10, -8, white, black, true},
        LineCase{"PastTheBottomEdge", FontKind::regular, 1.0f, storyLine, 10, screen_height - 6, white, black,
                 true},
        LineCase{"PastTheRightEdge", FontKind::small, 1.0f, storyLine, 300, 40, white, black, true},
        LineCase{"PastTheRightEdgeWhereTheLineIsCut", FontKind::regular, 1.0f, storyLine, screen_width - 2,
                 40, white, black, true},
        LineCase{"FarOffTheScreen", FontKind::small, 1.0f, storyLine, -100000, -100000, white, black, true},
        LineCase{"WiderThanTheScreen", FontKind::small, 1.0f, storyLine + " " + storyLine, -200, 40, white,
                 black, false},
        LineCase{"ThousandsOfCharacters", FontKind::fixed, 1.0f, std::string(5000, 'x'), -29000, 40, white,
                 black, false},
        LineCase{"Empty", FontKind::small, 1.0f, "", 10, 40, white, black, true}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

class LineKeepingTest : public testing::Test {
protected:
    void SetUp() override {
        font = load_font("flash0:/font/ltn0.pgf");
        // A failed assertion in SetUp skips the test body, so the tests can use the font without
        // checking it again.
        ASSERT_TRUE(font);
        set_font_style(font.get(), 1.0f, white, black, 0);
        set_font(font.get());
    }
    // The fixture still holds the font at this point, so the kit lets go of it before the handle
    // is destroyed.
    void TearDown() override { set_font(nullptr); }

    // Draws with whatever style the font has now, so a test must set its style before calling
    // this. The call to draw_text can itself add a line to those kept.
    void expect_glyph_by_glyph(int x, int y, const std::string& text) {
        draw_background();
        draw_glyph_by_glyph(*font, x, y, text);
        const std::vector<uint16_t> expected = screen_pixels();
        draw_background();
        draw_text(x, y, text);
        EXPECT_EQ(screen_pixels(), expected);
    }

    FontHandle font;
};

// A mask holds coverage only, so a line drawn again in other colours or at another place is
// the line kept.
TEST_F(LineKeepingTest, ColoursAndPlacesShareTheLineKept) {
    // This draw only fills the store. The check that follows uses other colours, a start left of
    // the screen and another row, and must find the same line.
    draw_text(10, 40, storyLine);
    set_font_style(font.get(), 1.0f, 0x80FF00FF, 0xFF00FF00, 0);
    expect_glyph_by_glyph(-7, 120, storyLine);
    EXPECT_EQ(font->face->cachedLineCount(), 1u);
}

TEST_F(LineKeepingTest, NewSizeDropsTheLinesOfTheOldOne) {
    draw_text(10, 40, storyLine);
    draw_text(10, 60, overlappingGlyphs);
    EXPECT_EQ(font->face->cachedLineCount(), 2u);
    // The lines go as soon as the size changes, before anything is drawn again. The test above
    // sets a style of the same size and keeps its line.
    set_font_style(font.get(), 1.4f, white, black, 0);
    EXPECT_EQ(font->face->cachedLineCount(), 0u);
    expect_glyph_by_glyph(10, 40, storyLine);
}

TEST_F(LineKeepingTest, AtMostSoManyLinesAreKept) {
    // The number makes each text different, so the loop offers ten lines more than the face may
    // keep.
    for (std::size_t line = 0; line < FontFace::most_cached_lines + 10; ++line) {
        draw_text(10, 40, "Line " + std::to_string(line));
    }
    // The exact count shows that the store stays full when new lines arrive, rather than growing.
    EXPECT_EQ(font->face->cachedLineCount(), FontFace::most_cached_lines);
    // One of the earliest lines is drawn again, and its pixels must be right whether it was kept
    // or has to be made anew.
    expect_glyph_by_glyph(10, 40, "Line 3");
}

}  // namespace
