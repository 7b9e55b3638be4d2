// The pages of a script as the storyboard counts and describes them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "author/storyboard/storyboard_pages.h"
#include "support/temp_folder.h"

namespace {

struct PageCount {
    const char* name;
    const char* script;
    uint64_t pages;
};

class PagesOfAScript : public ::testing::TestWithParam<PageCount> {};

// The script is read from a real file, since Script takes a path. The folder is declared first so
// that it outlives the script.
TEST_P(PagesOfAScript, AreItsWaitingTextsAndTheCommandsAfterTheLast) {
    const support::TempFolder folder;
    const Script script(folder.write("main.scr", GetParam().script));
    EXPECT_EQ(countPages(script), GetParam().pages);
}

// A text that starts with @ or is only ~ does not wait, while "text !" waits although it shows no
// words. After the last wait, any command makes one more page, even a text that does not wait;
// comments and blank lines do not. A script without a wait still has one page, so the count is
// never 0.
INSTANTIATE_TEST_SUITE_P(
    , PagesOfAScript,
    ::testing::Values(PageCount{"AnEmptyScriptIsOnePage", "", 1},
                      PageCount{"CommandsWithoutAWaitAreOnePage", "bgload a.png\ntext @going on\n", 1},
                      PageCount{"EachWaitingTextEndsAPage", "text One\ntext Two\ntext Three\n", 3},
                      PageCount{"AnEmptyWaitingTextEndsAPage", "text @a\ntext !\n", 1},
                      PageCount{"CommandsAfterTheLastWaitAreAPage", "text One\nbgload end.png\n", 2},
                      PageCount{"AShortenedWordWaitsToo", "t One\nte Two\n", 2},
                      PageCount{"GoingOnTextsAndCommentsAfterTheLastWaitAreAPage",
                                "text One\n# note\ntext ~\n", 2},
                      PageCount{"CommentsAloneAfterTheLastWaitAreNoPage", "text One\n\n# the end\n", 1},
                      PageCount{"CommentsAloneAreOnePage", "# nothing yet\n", 1}),
    [](const ::testing::TestParamInfo<PageCount>& info) { return info.param.name; });

TEST(StoryboardPage, NamesThePicturesItsCommandsLoadInTheirOrder) {
    const support::TempFolder folder;
    const Script script(folder.write(
        "main.scr", "text One\nbgload room.png\nsetimg girl.png 10 20\njump 3\nsetimg cat.gif\ntext Two\n"));
    // Commands count from zero, so the page starts at bgload, which is command 1, and ends after
    // "text Two", command 5, with the end 6 not included. The jump neither ends the page nor names
    // a picture. Each command brings its own folder: background/ for bgload, foreground/ for
    // setimg.
    const StoryboardPage page = describePage(2, pageFrom(script, 1));
    EXPECT_EQ(page.number, 2u);
    EXPECT_EQ(page.firstCommand, 1u);
    EXPECT_EQ(page.endCommand, 6u);
    EXPECT_EQ(page.pictures,
              (std::vector<std::string>{"background/room.png", "foreground/girl.png", "foreground/cat.gif"}));
    EXPECT_TRUE(describePage(1, pageFrom(script, 0)).pictures.empty());
}

// Four digits are a least width filled with zeros; a longer number is not cut.
TEST(StoryboardPage, FileNamesHaveFourDigitsOrAsManyAsTheNumberNeeds) {
    EXPECT_EQ(pageFileName(1), "page-0001.png");
    EXPECT_EQ(pageFileName(9999), "page-9999.png");
    EXPECT_EQ(pageFileName(20000), "page-20000.png");
}

TEST(PageRange, HoldsThePagesFromItsFirstToItsLast) {
    // A range made without bounds holds the pages from 1 on, while a given range includes both its
    // ends.
    const PageRange whole;
    EXPECT_TRUE(whole.holds(1));
    EXPECT_TRUE(whole.holds(1'000'000));
    const PageRange part{3, 5};
    EXPECT_FALSE(part.holds(2));
    EXPECT_TRUE(part.holds(3));
    EXPECT_TRUE(part.holds(5));
    EXPECT_FALSE(part.holds(6));
}

}  // namespace
