#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fallback_face.h"
#include "platform/font/font_face.h"
#include "platform/font/freetype_glyph_source.h"
#include "platform/font/installed_fonts.h"
#include "platform/font/utf8_reader.h"
#include "platform/kit.h"
#include "screen_pixels.h"
#include "text_colours.h"

namespace {

constexpr char32_t no_font_has_it = 0x10FFFD;  // the last private-use character of plane 16
constexpr int text_x = 20;
constexpr int text_y = 100;

std::string utf8(const std::u32string& characters) {
    std::string bytes;
    for (const char32_t character : characters) {
        append_utf8(bytes, character);
    }
    return bytes;
}

std::string code_point(char32_t character) {
    char name[16];
    std::snprintf(name, sizeof name, "%04X", static_cast<unsigned>(character));
    return name;
}

struct InstalledFace {
    std::string file;
    int index = 0;
};

// The face the kit's fallback list gives the character; none where no installed face has it.
std::optional<InstalledFace> face_with(char32_t character) {
    const FallbackFont* font = fallback_face_with(character);
    if (!font) {
        return std::nullopt;
    }
    return InstalledFace{font->file, font->index};
}

// The advance of the character in a face opened on its own, fitted to lines of charHeight
// as the kit fits every face of a system font.
int advance_in(const InstalledFace& face, int charHeight, char32_t character) {
    auto source = FreeTypeGlyphSource::open(face.file, LineRule::systemFont, charHeight, face.index);
    return source ? source->render(character).advance : -1;
}

// The blue background has no green: any green is the white text, blended by its coverage.
bool is_text(uint16_t pixel) {
    return ((pixel >> 5) & 0x3F) != 0;
}

struct TextPixels {
    int inside = 0;
    int outside = 0;
};

// The text pixels inside and outside the box [x0, x1) x [y0, y1).
TextPixels text_pixels(int x0, int y0, int x1, int y1) {
    TextPixels counted;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            if (is_text(screen_pixel(x, y))) {
                const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                ++(inside ? counted.inside : counted.outside);
            }
        }
    }
    return counted;
}

struct ScriptCase {
    const char* name;
    std::u32string text;
    // Whether the substitute has every character itself, rather than a fallback face.
    bool inSubstitute;
};

void PrintTo(const ScriptCase& row, std::ostream* out) {
    *out << row.name;
}

class FallbackTest : public testing::Test {
protected:
    void SetUp() override {
        if (substitute_font_file().empty()) {
            GTEST_SKIP() << "fontconfig finds no sans-serif face here";
        }
        clear_screen(background);
        font = load_font("flash0:/font/ltn8.pgf");
        set_font_style(font.get(), 1.0f, text_colour, no_shadow, 0);
        set_font(font.get());
    }
    void TearDown() override { set_font(nullptr); }

    FontHandle font;
};

class ScriptFallbackTest : public FallbackTest, public testing::WithParamInterface<ScriptCase> {
protected:
    void SetUp() override {
        FallbackTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The substitute's own face for a script it has, else the face the kit's fallback list
        // gives the script's first character.
        const ScriptCase& row = GetParam();
        face = row.inSubstitute ? std::optional<InstalledFace>(InstalledFace{substitute_font_file(), 0})
                                : face_with(row.text.front());
        if (!face) {
            const std::string hex = code_point(row.text.front());
            GTEST_SKIP() << "no face of the kit's fallback list has U+" << hex;
        }
    }

    std::optional<InstalledFace> face;
};

TEST_P(ScriptFallbackTest, TextIsDrawnInsideItsBoxAndUnlikeMissingGlyphBoxes) {
    const ScriptCase& row = GetParam();
    const std::string text = utf8(row.text);
    const int width = text_width(text);
    draw_text(text_x, text_y, text);
    const TextPixels drawn = text_pixels(text_x - 1, text_y - font->char_height / 2, text_x + width + 1,
                                         text_y + font->char_height);
    EXPECT_GT(drawn.inside, 0);
    EXPECT_EQ(drawn.outside, 0);

    const std::vector<uint16_t> script = screen_pixels();
    clear_screen(background);
    draw_text(text_x, text_y, utf8(std::u32string(row.text.size(), no_font_has_it)));
    EXPECT_NE(screen_pixels(), script);
}

TEST_P(ScriptFallbackTest, WidthIsTheSumOfTheAdvancesOfTheFaceThatHasTheCharacters) {
    const ScriptCase& row = GetParam();
    int advances = 0;
    for (const char32_t character : row.text) {
        advances += advance_in(*face, font->char_height, character);
    }
    const int width = text_width(utf8(row.text));
    EXPECT_EQ(width, advances);
    EXPECT_GT(width, 0);
    EXPECT_NE(width, static_cast<int>(row.text.size()) * text_width(utf8({no_font_has_it})));
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptFallbackTest,
                         testing::Values(ScriptCase{"Japanese", U"こんにちは、世界", false},
                                         ScriptCase{"Chinese", U"你好世界", false},
                                         ScriptCase{"Korean", U"안녕하세요", false},
                                         ScriptCase{"Greek", U"Καλημέρα", true},
                                         ScriptCase{"Cyrillic", U"Здравствуй", true}),
                         [](const testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

TEST_F(FallbackTest, CharacterNoFontHasIsTheSubstitutesMissingGlyphBox) {
    const std::string box = utf8({no_font_has_it});
    const int width = text_width(box);
    EXPECT_GT(width, 0);
    EXPECT_EQ(width, advance_in({substitute_font_file(), 0}, font->char_height, no_font_has_it));
    draw_text(text_x, text_y, box);
    const TextPixels drawn = text_pixels(text_x - 1, text_y - font->char_height / 2, text_x + width + 1,
                                         text_y + font->char_height);
    EXPECT_GT(drawn.inside, 0);
    EXPECT_EQ(drawn.outside, 0);
}

// Each character is rendered once, from whichever face has it, and kept with the others.
TEST_F(FallbackTest, FallbackGlyphsAreRenderedOncePerFont) {
    if (!face_with(U'\u3053')) {
        GTEST_SKIP() << "no face of the kit's fallback list has U+3053";
    }
    text_width(utf8(U"こんにちはAこんにちは"));
    text_width(utf8(U"はちにんこA"));
    EXPECT_EQ(font->face->cachedGlyphCount(), 6u);
}

struct ScaleCase {
    const char* name;
    bool measuredBeforeScaling;  // whether the fallback face is first used before the font is scaled
};

void PrintTo(const ScaleCase& row, std::ostream* out) {
    *out << row.name;
}

class FallbackScaleTest : public FallbackTest, public testing::WithParamInterface<ScaleCase> {};

// A scaled font's fallback glyphs are those of the fallback face fitted to the scaled line,
// whether the face was opened before the scaling or after it.
TEST_P(FallbackScaleTest, FallbackFaceFollowsTheFontsScale) {
    const std::optional<InstalledFace> face = face_with(U'\u3053');
    if (!face) {
        GTEST_SKIP() << "no face of the kit's fallback list has U+3053";
    }
    const std::string text = utf8(U"こ");
    if (GetParam().measuredBeforeScaling) {
        EXPECT_EQ(text_width(text), advance_in(*face, font->char_height, U'\u3053'));
    }
    set_font_style(font.get(), 2.0f, text_colour, no_shadow, 0);
    EXPECT_EQ(font->char_height, 28);
    EXPECT_EQ(text_width(text), advance_in(*face, 28, U'\u3053'));
}

INSTANTIATE_TEST_SUITE_P(Scales, FallbackScaleTest,
                         testing::Values(ScaleCase{"FaceOpenedBeforeScaling", true},
                                         ScaleCase{"FaceOpenedAfterScaling", false}),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

}  // namespace
