/*
 * Measures text and checks that the width follows the characters draw_text would draw, also for
 * malformed UTF-8. The fixed font makes widths exact, as each character has the same advance,
 * while an installed face is checked by sums and ratios. Further tests cover style and scaling,
 * and what deleting a font does to the current one. The last group compares handheld and desktop
 * settings, by width and by screen pixels, for characters the handheld's fonts lack.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_services.h"
#include "platform/kit_settings.h"
#include "screen_pixels.h"

namespace {

struct WidthCase {
    const char* name;
    std::string text;
    int characters;  // the characters the text is drawn as
};

void PrintTo(const WidthCase& row, std::ostream* out) {
    *out << row.name;
}

class FixedFontWidthTest : public testing::TestWithParam<WidthCase> {};

// Every character of the fixed font advances the same, so the width counts the characters
// that draw_text draws: one per UTF-8 sequence, one per byte that is not valid UTF-8.
TEST_P(FixedFontWidthTest, WidthIsTheAdvanceOfEachCharacterDrawn) {
    constexpr int advance = 7;
    FontHandle font = make_fixed_font(12, advance);
    set_font(font.get());
    EXPECT_EQ(text_width(GetParam().text), advance * GetParam().characters);
}

// A malformed sequence falls apart into single bytes: in "ab\xE2\x82" the two letters and the two
// leftover bytes make 4. Overlong forms, surrogates and values past U+10FFFF are invalid too, so
// they count 2, 3 and 4 bytes. Some literals are split because a hex escape swallows the hex
// digits after it, and the last case passes a length because its NUL would otherwise end the
// string.
INSTANTIATE_TEST_SUITE_P(Texts, FixedFontWidthTest,
                         testing::Values(WidthCase{"Empty", "", 0}, WidthCase{"Ascii", "Hello, world", 12},
                                         WidthCase{"Spaces", "   ", 3},
                                         WidthCase{"TwoByteSequence", "Caf\xC3\xA9", 4},
                                         WidthCase{"ThreeByteSequence",
                                                   "\xE2\x82\xAC"
                                                   "5",
                                                   2},
                                         WidthCase{"FourByteSequence", "\xF0\x9F\x98\x80", 1},
                                         WidthCase{"InvalidByte", "\xFF", 1},
                                         WidthCase{"InvalidByteBetweenLetters",
                                                   "a\xFF"
                                                   "b",
                                                   3},
                                         WidthCase{"Latin1Letter", "Caf\xE9", 4},
                                         WidthCase{"LoneContinuationByte",
                                                   "\x80"
                                                   "a",
                                                   2},
                                         WidthCase{"TruncatedSequenceAtEnd", "ab\xE2\x82", 4},
                                         WidthCase{"TruncatedSequenceBeforeAscii",
                                                   "\xC3"
                                                   "a",
                                                   2},
                                         WidthCase{"OverlongSlash", "\xC0\xAF", 2},
                                         WidthCase{"OverlongThreeByte", "\xE0\x80\xAF", 3},
                                         WidthCase{"Surrogate", "\xED\xA0\x80", 3},
                                         WidthCase{"BeyondUnicode", "\xF4\x90\x80\x80", 4},
                                         WidthCase{"ControlCharacters", "\t\n", 2},
                                         WidthCase{"NulInside", std::string("a\0b", 3), 3}),
                         [](const testing::TestParamInfo<WidthCase>& info) { return info.param.name; });

TEST(TextWidth, WithoutCurrentFontIsZero) {
    set_font(nullptr);
    EXPECT_EQ(text_width("Hello"), 0);
}

// Tests of the screens build labels of a given width from the fixed font.
TEST(TextWidth, FixedFontGivesAnExactLabelWidth) {
    // An advance of 1 makes the width equal to the number of characters.
    FontHandle font = make_fixed_font(20, 1);
    set_font(font.get());
    EXPECT_EQ(text_width(std::string(101, 'x')), 101);
}

TEST(TextWidth, SubstituteWidthIsTheSumOfItsCharacters) {
    FontHandle font = load_font("flash0:/font/ltn0.pgf");
    set_font(font.get());
    EXPECT_GT(text_width("Caf"), 0);
    EXPECT_GT(text_width("\xC3\xA9"), 0);
    // Widths simply add up, with no kerning between "f" and the accented letter, so text measured
    // in pieces matches the whole.
    EXPECT_EQ(text_width("Caf\xC3\xA9"), text_width("Caf") + text_width("\xC3\xA9"));
    EXPECT_EQ(text_width("Caf\xE9"), text_width("Caf\xC3\xA9"));
}

// A character the face lacks still takes room: it is drawn as the missing-glyph box.
TEST(TextWidth, CharacterTheFaceLacksStillTakesRoom) {
    FontHandle font = load_font("flash0:/font/ltn0.pgf");
    set_font(font.get());
    EXPECT_GT(text_width("\xEE\x80\x80"), 0);
}

TEST(FontStyle, StyleIsStored) {
    FontHandle font = make_fixed_font(10, 6);
    set_font_style(font.get(), 1.0f, 0x80FF00FF, 0x00000000, 5);
    EXPECT_EQ(font->colour, 0x80FF00FFu);
    EXPECT_EQ(font->shadow, 0x00000000u);
    EXPECT_EQ(font->options, 5u);
    // A size of 1 leaves the line height as the font was made.
    EXPECT_EQ(font->char_height, 10);
}

TEST(FontStyle, SizeScalesFixedFontMetrics) {
    FontHandle font = make_fixed_font(10, 6);
    set_font(font.get());
    set_font_style(font.get(), 2.0f, 0xFFFFFFFF, 0xFF000000, 0);
    EXPECT_EQ(font->char_height, 20);
    // The advance doubles from 6 to 12, so two characters take 24.
    EXPECT_EQ(text_width("ab"), 24);
    // The size applies to the font's original metrics, not to the current ones; otherwise 1.0
    // would leave the height at 20.
    set_font_style(font.get(), 1.0f, 0xFFFFFFFF, 0xFF000000, 0);
    EXPECT_EQ(font->char_height, 10);
    EXPECT_EQ(text_width("ab"), 12);
}

TEST(FontStyle, SizeScalesSubstituteMetrics) {
    FontHandle font = load_font("flash0:/font/ltn8.pgf");
    set_font(font.get());
    const int normalWidth = text_width("Hello, world");
    set_font_style(font.get(), 2.0f, 0xFFFFFFFF, 0xFF000000, 0);
    EXPECT_EQ(font->char_height, 28);
    // Glyphs fitted to whole pixels need not double exactly, so the range is 1.7 to 2.3 times. A
    // normal width of 80 would allow 137 to 183.
    EXPECT_GT(text_width("Hello, world"), normalWidth * 17 / 10);
    EXPECT_LT(text_width("Hello, world"), normalWidth * 23 / 10);
}

TEST(DeleteFont, DeletingTheCurrentFontLeavesNone) {
    FontHandle font = make_fixed_font(10, 6);
    set_font(font.get());
    font.reset();
    // The current font is a plain pointer, so deleting its font has to clear it, or the next
    // measurement would read freed memory.
    EXPECT_EQ(current_font, nullptr);
    EXPECT_EQ(text_width("abc"), 0);
}

TEST(DeleteFont, DeletingAnotherFontKeepsTheCurrentOne) {
    FontHandle current = make_fixed_font(10, 6);
    FontHandle other = make_fixed_font(10, 6);
    set_font(current.get());
    other.reset();
    // Deleting null is allowed and must leave the current font alone too.
    delete_font(nullptr);
    EXPECT_EQ(current_font, current.get());
}

struct GlyphCase {
    const char* name;
    std::string text;
    std::string drawnAs;  // the text as the handheld's Latin fonts show it
};

void PrintTo(const GlyphCase& row, std::ostream* out) {
    *out << row.name;
}

// Where text and drawnAs are equal, both kinds of run must agree. Where they differ, drawnAs is
// the text with the lacking characters taken out.
const std::vector<GlyphCase> glyph_cases = {
    {"Ascii", "Hello", "Hello"},
    {"Latin1Letter", "Caf\xC3\xA9", "Caf\xC3\xA9"},
    {"InvalidByteIsItsLatin1Letter", "Caf\xE9", "Caf\xE9"},
    {"KanaBetweenLetters",
     "a\xE3\x81\x82"
     "b",
     "ab"},
    {"OnlyKana", "\xE3\x81\x82\xE3\x81\x84", ""},
    {"EuroSign",
     "\xE2\x82\xAC"
     "5",
     "5"},
    {"Emoji", "ok\xF0\x9F\x98\x80", "ok"},
};

class HandheldGlyphs : public testing::TestWithParam<GlyphCase> {
protected:
    // The font is made before a test sets up its KitServices, so the settings must take effect
    // when text is measured and drawn, not when the font is created.
    void SetUp() override {
        font = make_fixed_font(12, 7);
        set_font(font.get());
    }
    // The screen after drawing text alone on it.
    static std::vector<uint16_t> drawn(const std::string& text) {
        // Clearing first makes two results comparable whatever was drawn before.
        clear_screen(0xFF000000);
        draw_text(10, 10, text);
        return screen_pixels();
    }
    FontHandle font;
};

// The handheld draws nothing for a character its fonts lack, and moves the pen by nothing.
TEST_P(HandheldGlyphs, AHandheldRunDrawsOnlyTheCharactersItsFontsHave) {
    // The object is not used by name: constructing it puts the handheld settings into effect for
    // the calls below.
    const KitServices handheld(handheld_kit_settings());
    EXPECT_EQ(text_width(GetParam().text), text_width(GetParam().drawnAs));
    EXPECT_EQ(drawn(GetParam().text), drawn(GetParam().drawnAs));
}

// A desktop run draws every character as the font has it.
TEST_P(HandheldGlyphs, ADesktopRunDrawsEveryCharacter) {
    const KitServices desktop(desktop_kit_settings());
    const bool lacking = GetParam().text != GetParam().drawnAs;
    // Differences are required as well as allowed: "a", a kana and "b" measure 3 x 7 = 21 here
    // against 14 for "ab", while "Hello" must match itself.
    EXPECT_EQ(text_width(GetParam().text) != text_width(GetParam().drawnAs), lacking);
    EXPECT_EQ(drawn(GetParam().text) != drawn(GetParam().drawnAs), lacking);
}

// The empty prefix leaves the test names starting with the suite's name.
INSTANTIATE_TEST_SUITE_P(, HandheldGlyphs, testing::ValuesIn(glyph_cases),
                         [](const testing::TestParamInfo<GlyphCase>& info) { return info.param.name; });

}  // namespace
