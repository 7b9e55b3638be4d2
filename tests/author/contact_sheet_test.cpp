// The contact sheet: its grid within the size limit, and each page at half size above its number.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "author/storyboard/contact_sheet.h"
#include "author/storyboard/storyboard_pages.h"
#include "platform/decode/png_writer.h"
#include "platform/kit.h"
#include "support/read_picture.h"
#include "support/temp_folder.h"

namespace {

struct SheetCase {
    const char* name;
    std::size_t pages;
    int columns;
    int rows;
    // Equal to pages until the grid is full at 16 x 24 = 384, and held there for larger counts.
    std::size_t shown;
};

class ContactSheetGrid : public ::testing::TestWithParam<SheetCase> {};

TEST_P(ContactSheetGrid, IsAboutSquareAndWithinTheLimit) {
    const SheetCase& sheet = GetParam();
    const ContactSheetLayout layout = contactSheetLayout(sheet.pages);
    EXPECT_EQ(layout.columns, sheet.columns);
    EXPECT_EQ(layout.rows, sheet.rows);
    EXPECT_EQ(layout.pagesShown, sheet.shown);
    // Each page takes 240 x 136 and its number 20 below it, with gaps of 8 around.
    EXPECT_EQ(layout.width, 8 + sheet.columns * 248);
    // A row's 164 is 136 + 20 + a gap of 8, and the leading 8 is the gap at the top. The full grid
    // comes to 3976 x 3944.
    EXPECT_EQ(layout.height, 8 + sheet.rows * 164);
    EXPECT_LE(layout.width, contact_sheet_limit);
    EXPECT_LE(layout.height, contact_sheet_limit);
}

// The case names become the test names, so each must be unique and hold only letters and digits.
// 26 pages need a sixth row because 5 x 5 holds 25.
INSTANTIATE_TEST_SUITE_P(, ContactSheetGrid,
                         ::testing::Values(SheetCase{"OnePage", 1, 1, 1, 1},
                                           SheetCase{"TwoPages", 2, 2, 1, 2},
                                           SheetCase{"TheDemoNovel", 26, 5, 6, 26},
                                           SheetCase{"AsManyAsFit", 384, 16, 24, 384},
                                           SheetCase{"MoreThanFit", 400, 16, 24, 384},
                                           SheetCase{"FarMoreThanFit", 20000, 16, 24, 384}),
                         [](const ::testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

// Keeps the top 5, 6 and 5 bits, with red highest: (200, 40, 40) gives 25, 10 and 5, packed as
// 0xC945.
uint16_t as565(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}

TEST(ContactSheet, ShowsEachPageAtHalfSizeAboveItsNumber) {
    const support::TempFolder folder;
    const std::vector<uint16_t> colours = {as565(200, 40, 40), as565(40, 200, 40), as565(40, 40, 200)};
    // The numbers differ from the indexes 0 to 2, so a sheet that looked up its page files by
    // position would not find them.
    const std::vector<uint64_t> pages = {7, 8, 9};
    for (std::size_t index = 0; index < pages.size(); ++index) {
        // One flat colour outside the square, so halving leaves it unchanged and the sheet can be
        // compared exactly.
        std::vector<uint16_t> frame(screen_width * screen_height, colours[index]);
        // A white square at the page's top left, 8 pixels wide: 4 on the sheet.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                frame[static_cast<std::size_t>(y) * screen_width + x] = 0xFFFF;
            }
        }
        ASSERT_TRUE(write_png_file(folder.path(pageFileName(pages[index])), frame.data(), screen_width,
                                   screen_height));
    }
    const std::string sheetPath = folder.path("sheet.png");
    std::string fault;
    ASSERT_TRUE(writeContactSheet(sheetPath, folder.path(), pages, {}, fault)) << fault;
    const pictures::Picture sheet = pictures::readPicture(sheetPath);
    const ContactSheetLayout layout = contactSheetLayout(pages.size());
    ASSERT_EQ(sheet.width, layout.width);
    ASSERT_EQ(sheet.height, layout.height);
    // Each pixel narrowed to 5:6:5 again, as the frames were drawn.
    const auto pixel = [&](int x, int y) {
        // Red is in the lowest byte, then green, then blue, the reverse of the order in as565.
        const uint32_t colour = sheet.colourAt(x, y);
        return as565(static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                     static_cast<uint8_t>(colour >> 16));
    };
    // The corner lies in the gap around the pages, so the background is sampled here and the test
    // fixes no colour for it.
    const uint16_t ground = pixel(0, 0);
    // Three pages make two rows of two.
    ASSERT_EQ(layout.columns, 2);
    for (std::size_t index = 0; index < pages.size(); ++index) {
        // Places fill row by row: index 2 is column 0 of row 1, so its left is 8 and its top 172.
        const int left = 8 + static_cast<int>(index) % layout.columns * 248;
        const int top = 8 + static_cast<int>(index) / layout.columns * 164;
        EXPECT_EQ(pixel(left + 1, top + 1), 0xFFFF) << index;
        // The halved square covers offsets 0 to 3, so 4 is the first pixel past it. With the check
        // at 1, this fails if the page is drawn at another scale.
        EXPECT_EQ(pixel(left + 4, top + 4), colours[index]) << index;
        // The last pixel of the 240 x 136 page; the next check, one pixel to the right, is already
        // in the gap.
        EXPECT_EQ(pixel(left + 239, top + 135), colours[index]) << index;
        EXPECT_EQ(pixel(left + 240, top + 135), ground) << index;
        // Its number is drawn in the strip below it, and nothing else is.
        int drawn = 0;
        for (int y = top + 136; y < top + 136 + 20; ++y) {
            for (int x = left; x < left + 240; ++x) {
                drawn += pixel(x, y) != ground ? 1 : 0;
            }
        }
        // A count of changed pixels shows that something was drawn without tying the test to the
        // shape of the digits.
        EXPECT_GT(drawn, 10) << index;
        EXPECT_EQ(pixel(left, top + 136 + 19), ground) << index;
    }
    // The fourth place of the grid stays empty.
    EXPECT_EQ(pixel(8 + 248 + 100, 8 + 164 + 60), ground);
}

// The sheet's folder is never made. The call must return false and leave the system's usual
// wording for a missing path in fault, with no file name added.
TEST(ContactSheet, ThatCannotBeWrittenSaysSo) {
    const support::TempFolder folder;
    std::string fault;
    EXPECT_FALSE(writeContactSheet(folder.path("no-such-folder/sheet.png"), folder.path(), {1}, {}, fault));
    EXPECT_EQ(fault, "No such file or directory");
}

}  // namespace
