/*
 * Draws text on the screen and reads the pixels back, so that place, shadow, blending and clipping
 * are judged by colour. The fixture clears the screen to a blue background, and styled() gives a
 * font white text with a red shadow and makes it current, which has to come before draw_text. The
 * scans then turn the pixels of one kind into a box and a count for the tests to compare with the
 * drawing point, text_width and char_height. The fixed font is also checked bit by bit against its
 * glyph rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/font/fixed_glyphs.h"
#include "platform/kit.h"
#include "screen_pixels.h"
#include "text_colours.h"

namespace {

constexpr uint32_t shadow_colour = 0xFF0000FF;  // opaque red
// Screen pixels hold red in bits 11 to 15, green in bits 5 to 10 and blue in bits 0 to 4. These
// values must stay in step with the 32-bit colours the tests draw with, which hold alpha in the
// top byte and red in the lowest.
constexpr uint16_t background565 = 0x001F;
constexpr uint16_t text565 = 0xFFFF;
constexpr uint16_t shadow565 = 0xF800;

// The smallest box [x0, x1) x [y0, y1) that holds every screen pixel of a kind.
struct Bounds {
    // The sides start inverted so that the first match sets all four through min and max. A count
    // of 0 means that they hold no box.
    int x0 = INT_MAX;
    int y0 = INT_MAX;
    int x1 = INT_MIN;
    int y1 = INT_MIN;
    int count = 0;
};

template <typename Kind>
Bounds bounds_where(Kind isOfKind) {
    Bounds bounds;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            if (isOfKind(screen_pixel(x, y))) {
                bounds.x0 = std::min(bounds.x0, x);
                bounds.y0 = std::min(bounds.y0, y);
                // The upper sides are exclusive: a lone match at (5, 7) gives [5, 6) x [7, 8).
                bounds.x1 = std::max(bounds.x1, x + 1);
                bounds.y1 = std::max(bounds.y1, y + 1);
                ++bounds.count;
            }
        }
    }
    return bounds;
}

// Matches exactly, so blended edge pixels are missed; the outline faces are measured with
// text_bounds() and shadow_bounds() instead.
Bounds bounds_of(uint16_t value) {
    return bounds_where([value](uint16_t pixel) { return pixel == value; });
}

// Neither the blue background nor the red shadow has green: any green is the white text,
// blended by its glyph's coverage.
Bounds text_bounds() {
    return bounds_where([](uint16_t pixel) { return ((pixel >> 5) & 0x3F) != 0; });
}

// Faint red at a shadow's edge counts too, but a pixel where text partly covers the shadow has
// green and belongs to the text.
Bounds shadow_bounds() {
    return bounds_where([](uint16_t pixel) { return ((pixel >> 5) & 0x3F) == 0 && (pixel >> 11) != 0; });
}

class TextDrawingTest : public testing::Test {
protected:
    void SetUp() override { clear_screen(background); }
    void TearDown() override { set_font(nullptr); }

    // The handle passes through and back to the caller, who must keep it while drawing, because
    // set_font gets only the raw pointer.
    FontHandle styled(FontHandle font) {
        set_font_style(font.get(), 1.0f, text_colour, shadow_colour, 0);
        set_font(font.get());
        return font;
    }
};

// Each set bit of the glyph is a text pixel, its shadow shows one pixel right and down where
// no text pixel covers it, and nothing else changes.
TEST_F(TextDrawingTest, FixedGlyphTopLeftIsAtTheGivenPointWithItsShadowBelowRight) {
    FontHandle font = styled(make_fixed_font(8, 6));
    const int x = 30;
    const int y = 40;
    draw_text(x, y, "H");

    const FixedGlyphRows& rows = fixed_glyph_rows('H');
    // Cells outside the glyph read as clear, which lets the loops below ask about the margin.
    // Column 0 is the highest of the used bits, hence the reversed shift.
    const auto set = [&rows](int column, int row) {
        return column >= 0 && column < fixed_glyph_column_count && row >= 0 && row < fixed_glyph_row_count &&
               ((rows[row] >> (fixed_glyph_column_count - 1 - column)) & 1);
    };
    // The shadow reaches one cell past the glyph; the second cell of margin shows that nothing is
    // drawn beyond it.
    for (int row = -2; row < fixed_glyph_row_count + 2; ++row) {
        for (int column = -2; column < fixed_glyph_column_count + 2; ++column) {
            // Text is asked first because it covers the shadow where both fall on one cell.
            const uint16_t expected = set(column, row)           ? text565
                                      : set(column - 1, row - 1) ? shadow565
                                                                 : background565;
            EXPECT_EQ(screen_pixel(x + column, y + row), expected) << "at " << column << ", " << row;
        }
    }
}

TEST_F(TextDrawingTest, FixedFontTextStaysInsideItsWidthAndLine) {
    FontHandle font = styled(make_fixed_font(16, 12));
    draw_text(100, 50, "Wide #@ text");
    const Bounds text = bounds_of(text565);
    ASSERT_GT(text.count, 0);
    EXPECT_GE(text.x0, 100);
    EXPECT_GE(text.y0, 50);
    // Only text pixels are held to the width and the line; the shadow may step one pixel past
    // them.
    EXPECT_LE(text.x1, 100 + text_width("Wide #@ text"));
    EXPECT_LE(text.y1, 50 + 16);
}

struct SubstituteCase {
    const char* name;
    const char* path;
};

void PrintTo(const SubstituteCase& row, std::ostream* out) {
    *out << row.name;
}

class SubstituteDrawingTest : public TextDrawingTest, public testing::WithParamInterface<SubstituteCase> {};

// The system fonts' baseline lies char_height / 2 + 1 below the top of the line: a capital
// sits on it, and descenders reach below it inside the line.
TEST_P(SubstituteDrawingTest, CapitalSitsOnTheSystemFontBaseline) {
    FontHandle font = styled(load_font(GetParam().path));
    const int h = font->char_height;
    draw_text(20, 100, "H");
    const Bounds capital = text_bounds();
    ASSERT_GT(capital.count, 0);
    // With a char_height of 14 the exclusive bottom is 100 + 7 + 1 = 108, so the capital's last
    // row is 107.
    EXPECT_EQ(capital.y1, 100 + h / 2 + 1);
    EXPECT_GE(capital.y0, 100 - h / 2);
    EXPECT_GE(capital.x0, 20);
    EXPECT_LE(capital.x1, 20 + text_width("H"));
}

TEST_P(SubstituteDrawingTest, TextAndShadowStayInsideTheLine) {
    FontHandle font = styled(load_font(GetParam().path));
    const int h = font->char_height;
    const std::string text = "Hag{y} Caf\xC3\xA9";
    draw_text(20, 100, text);
    const Bounds glyphs = text_bounds();
    const Bounds shadow = shadow_bounds();
    ASSERT_GT(glyphs.count, 0);
    ASSERT_GT(shadow.count, 0);
    // One pixel of slack on each side allows for glyph edges that overhang their advance.
    EXPECT_GE(glyphs.x0, 20 - 1);
    EXPECT_LE(glyphs.x1, 20 + text_width(text) + 1);
    EXPECT_GE(glyphs.y0, 100 - h / 2);
    EXPECT_LE(glyphs.y1, 100 + h);
    // The shadow is the same shape moved by one pixel, so its right and bottom ends are exact. Its
    // left and top ends are only known to lie further in, since text can hide the shadow's first
    // pixels.
    EXPECT_EQ(shadow.x1, glyphs.x1 + 1);
    EXPECT_EQ(shadow.y1, glyphs.y1 + 1);
    EXPECT_GT(shadow.x0, glyphs.x0);
    EXPECT_GT(shadow.y0, glyphs.y0);
}

// A byte that is not UTF-8 is its Latin-1 character: "\xE9" draws as UTF-8's "\xC3\xA9".
TEST_P(SubstituteDrawingTest, Latin1ByteDrawsLikeItsUtf8Character) {
    FontHandle font = styled(load_font(GetParam().path));
    draw_text(20, 100, "Caf\xE9");
    const std::vector<uint16_t> latin1 = screen_pixels();
    // Without this the second text would blend over the first, and its soft edges would differ.
    clear_screen(background);
    draw_text(20, 100, "Caf\xC3\xA9");
    EXPECT_EQ(screen_pixels(), latin1);
}

TEST_P(SubstituteDrawingTest, CharacterTheFaceLacksIsDrawnAsABox) {
    FontHandle font = styled(load_font(GetParam().path));
    draw_text(20, 100, "\xEE\x80\x80");
    EXPECT_GT(text_bounds().count, 0);
}

INSTANTIATE_TEST_SUITE_P(Fonts, SubstituteDrawingTest,
                         testing::Values(SubstituteCase{"Regular", "flash0:/font/ltn0.pgf"},
                                         SubstituteCase{"Small", "flash0:/font/ltn8.pgf"}),
                         [](const testing::TestParamInfo<SubstituteCase>& info) { return info.param.name; });

TEST_F(TextDrawingTest, WithoutCurrentFontNothingIsDrawn) {
    set_font(nullptr);
    draw_text(10, 10, "Hello");
    // Counting untouched pixels catches a stray change of whatever colour.
    EXPECT_EQ(bounds_of(background565).count, screen_width * screen_height);
}

TEST_F(TextDrawingTest, TransparentShadowIsLeftOut) {
    FontHandle font = make_fixed_font(8, 6);
    // The shadow keeps its full red and only its alpha is 0, so red would appear if the alpha were
    // ignored.
    set_font_style(font.get(), 1.0f, text_colour, 0x000000FF, 0);
    set_font(font.get());
    draw_text(10, 10, "Hello");
    EXPECT_GT(bounds_of(text565).count, 0);
    EXPECT_EQ(bounds_of(shadow565).count, 0);
}

// Half-transparent white over black gives grey halfway up each channel (5 and 6 bits).
TEST_F(TextDrawingTest, TextColourBlendsByItsAlpha) {
    clear_screen(0xFF000000);
    FontHandle font = make_fixed_font(8, 6);
    set_font_style(font.get(), 1.0f, 0x80FFFFFF, 0x00000000, 0);
    set_font(font.get());
    draw_text(10, 10, "l");
    // This is column 2 of the glyph's top row, which must be a set bit of the "l" for the blend to
    // be read.
    const uint16_t pixel = screen_pixel(12, 10);
    // An alpha of 0x80 is 128 / 255, about 0.502: 31 becomes about 15.6 and 63 about 31.6. The
    // tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(pixel >> 11, 16, 1);
    EXPECT_NEAR((pixel >> 5) & 0x3F, 32, 1);
    EXPECT_NEAR(pixel & 0x1F, 16, 1);
}

TEST_F(TextDrawingTest, TextOffTheScreenEdgesIsClipped) {
    FontHandle font = styled(make_fixed_font(8, 6));
    // The first text loses its top row and left column, and the second keeps at most 4 rows and
    // columns. Together they must touch all four edges, which shows that glyphs are cut rather
    // than dropped whole.
    draw_text(-1, -1, "MM");
    draw_text(screen_width - 4, screen_height - 4, "MM");
    const Bounds text = bounds_of(text565);
    EXPECT_EQ(text.x0, 0);
    EXPECT_EQ(text.y0, 0);
    EXPECT_EQ(text.x1, screen_width);
    EXPECT_EQ(text.y1, screen_height);
}

}  // namespace
