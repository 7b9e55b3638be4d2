/*
 * Loads fonts by path and checks which face, name and line height come back. A firmware path gives
 * the file in the local flash0/ folder if it can be read and a substitute otherwise, while a path
 * elsewhere is opened directly or gives null. The remaining tests cover the style of a fresh font,
 * the fixed font and the glyph cache, which is filled at load or as text is measured. Tests that
 * need an installed face skip themselves where fontconfig finds none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "picture_fixtures.h"
#include "platform/font/font_face.h"
#include "platform/font/fontconfig_handles.h"
#include "platform/font/installed_fonts.h"
#include "platform/kit.h"
#include "support/temp_folder.h"

namespace {

// The file of the installed face fontconfig matches best to the pattern; empty without one.
std::string matched_font_file(const char* description) {
    ConfigHandle config(FcInitLoadConfigAndFonts());
    PatternHandle pattern(FcNameParse(reinterpret_cast<const FcChar8*>(description)));
    // Fontconfig needs both substitutions, the configuration's rules and then the defaults, before
    // it matches; without them the result may not be the best face.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternHandle match(FcFontMatch(config.get(), pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return {};
    }
    // The string belongs to the match pattern, so it is copied into the result before the handle
    // frees the pattern.
    return reinterpret_cast<const char*>(file);
}

// The height is a range because the regular fonts may come out at 16 to 18; equal limits, as for
// the small fonts, demand an exact height.
struct SystemFontCase {
    const char* name;
    const char* path;
    const char* fileName;
    int lowestCharHeight;
    int highestCharHeight;
};

void PrintTo(const SystemFontCase& row, std::ostream* out) {
    *out << row.name;
}

class SystemFontTest : public testing::TestWithParam<SystemFontCase> {};

TEST_P(SystemFontTest, SubstituteHasTheConsoleFontsMetricsAndName) {
    const SystemFontCase& row = GetParam();
    FontHandle font = load_font(row.path);
    ASSERT_TRUE(font);
    // The font carries the name of the file asked for, even when another face stands in for it.
    EXPECT_EQ(font->name, row.fileName);
    EXPECT_GE(font->char_height, row.lowestCharHeight);
    EXPECT_LE(font->char_height, row.highestCharHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, SystemFontTest,
    testing::Values(SystemFontCase{"RegularLatin", "flash0:/font/ltn0.pgf", "ltn0.pgf", 16, 18},
                    SystemFontCase{"SmallLatin", "flash0:/font/ltn8.pgf", "ltn8.pgf", 14, 14},
                    SystemFontCase{"OtherSmallLatin", "flash0:/font/ltn12.pgf", "ltn12.pgf", 14, 14},
                    SystemFontCase{"OtherRegularLatin", "flash0:/font/ltn3.pgf", "ltn3.pgf", 16, 18},
                    SystemFontCase{"NonLatin", "flash0:/font/jpn0.pgf", "jpn0.pgf", 16, 18}),
    [](const testing::TestParamInfo<SystemFontCase>& info) { return info.param.name; });

TEST(FontLoading, FreshFontHasTheDefaultStyle) {
    FontHandle font = load_font("flash0:/font/ltn8.pgf");
    ASSERT_TRUE(font);
    // The defaults are an unscaled font in opaque white with an opaque black shadow.
    EXPECT_EQ(font->size, 1.0f);
    EXPECT_EQ(font->colour, 0xFFFFFFFFu);
    EXPECT_EQ(font->shadow, 0xFF000000u);
    EXPECT_EQ(font->options, 0u);
}

// The substitute is a proportional face, not the kit's fixed glyphs.
TEST(FontLoading, SubstituteIsAnInstalledProportionalFace) {
    if (substitute_font_file().empty()) {
        GTEST_SKIP() << "fontconfig finds no sans-serif face here";
    }
    FontHandle font = load_font("flash0:/font/ltn0.pgf");
    set_font(font.get());
    EXPECT_LT(text_width("iii"), text_width("MMM"));
}

TEST(FontLoading, FontFileOutsideTheFirmwareOpensDirectly) {
    if (substitute_font_file().empty()) {
        GTEST_SKIP() << "fontconfig finds no sans-serif face here";
    }
    const std::string file = substitute_font_file();
    FontHandle font = load_font(file);
    ASSERT_TRUE(font);
    // The same face that serves as the substitute is named after its own file when it is loaded by
    // its own path.
    EXPECT_EQ(font->name, std::filesystem::path(file).filename().string());
    EXPECT_GT(font->char_height, 0);
}

TEST(FontLoading, UnreadableFontFileOutsideTheFirmwareGivesNull) {
    const std::string notAFont = fixtures::temp_path("not_a_font.ttf");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // load_font reads it.
    std::ofstream(notAFont) << "this is no font";
    EXPECT_FALSE(load_font(notAFont));
    EXPECT_FALSE(load_font("no/such/font.ttf"));
}

TEST(FontLoading, PrerenderOptionRendersAsciiOfSystemFontsAtLoad) {
    init_font_kit(0x8000);
    FontHandle prerendered = load_font("flash0:/font/ltn0.pgf");
    // The option acts while a font is loaded: the first font keeps its glyphs after this reset,
    // and the second starts empty. The reset also keeps the option from reaching later tests in
    // the same process.
    init_font_kit(0);
    FontHandle plain = load_font("flash0:/font/ltn0.pgf");
    // Printable ASCII runs from 0x20 to 0x7E, which is 126 - 32 + 1 = 95 characters.
    EXPECT_EQ(prerendered->face->cachedGlyphCount(), 95u);
    EXPECT_EQ(plain->face->cachedGlyphCount(), 0u);
}

TEST(FontLoading, GlyphsAreRenderedOncePerFont) {
    FontHandle font = make_fixed_font(10, 6);
    set_font(font.get());
    text_width("abcabc");
    text_width("cab");
    // Measuring alone renders glyphs. Nine characters are measured, but only three are distinct.
    EXPECT_EQ(font->face->cachedGlyphCount(), 3u);
}

TEST(FontLoading, FixedFontIsNamedFixedWithTheGivenLineHeight) {
    FontHandle font = make_fixed_font(20, 9);
    EXPECT_EQ(font->name, "fixed");
    EXPECT_EQ(font->char_height, 20);
}

// A working folder of its own, so that the firmware-font folder flash0/ can be laid out.
class FirmwareFolderTest : public testing::Test {
protected:
    // The path is relative and lands in the fixture's own folder, because the member below is
    // constructed before SetUp runs.
    void SetUp() override { std::filesystem::create_directories("flash0/font"); }

    support::WorkingFolder folder{"hanashi-flash0"};
};

TEST_F(FirmwareFolderTest, UnreadableConsoleFontFileGivesTheSubstitute) {
    std::ofstream("flash0/font/ltn8.pgf") << "PGF0 not a face FreeType reads";
    FontHandle font = load_font("flash0:/font/ltn8.pgf");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "ltn8.pgf");
    // The name and height are those the font has when no such file exists, so a broken file
    // changes neither.
    EXPECT_EQ(font->char_height, 14);
}

// The file in flash0/ wins over the substitute: a monospaced face there gives "iii" the width
// of "MMM".
TEST_F(FirmwareFolderTest, ReadableFontFileInTheFirmwareFolderIsUsed) {
    const std::string monospace = matched_font_file("monospace:scalable=true");
    if (monospace.empty()) {
        GTEST_SKIP() << "fontconfig finds no monospaced face here";
    }

    // The copy keeps the .pgf name though its content is another format, so the face must be
    // recognised by its content.
    std::filesystem::copy_file(monospace, "flash0/font/ltn0.pgf");
    FontHandle font = load_font("flash0:/font/ltn0.pgf");
    ASSERT_TRUE(font);
    set_font(font.get());
    // The face is fitted to the regular font's line height, just as the substitute is.
    EXPECT_GE(font->char_height, 16);
    EXPECT_LE(font->char_height, 18);
    EXPECT_EQ(text_width("iii"), text_width("MMM"));
}

}  // namespace
