// The command line of hanashi storyboard: what it asks for, and each fault it refuses.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/storyboard_command.h"

namespace {

using Arguments = std::vector<std::string>;

// The novel folder is the one argument without an option name, and here it stands between two
// options: its place in the line does not matter. --handheld is a flag and takes no value.
TEST(StoryboardCommandLine, ReadsTheNovelTheFolderTheRangeTheSheetAndTheHandheld) {
    const StoryboardCommandLine line = parseStoryboardCommandLine(
        {"--out", "board", "novels/story", "--pages", "3-17", "--contact-sheet", "sheet.png", "--handheld"});
    ASSERT_EQ(line.action, StoryboardAction::run) << line.error;
    EXPECT_TRUE(line.request.handheld);
    EXPECT_EQ(line.request.novelFolder, "novels/story");
    EXPECT_EQ(line.request.outFolder, "board");
    EXPECT_EQ(line.request.pages.first, 3u);
    EXPECT_EQ(line.request.pages.last, 17u);
    EXPECT_EQ(line.request.contactSheet, "sheet.png");
}

// One spelling of --pages and the range it stands for. An absent last means up to the end of the
// novel, which is not the same as a last page equal to the first.
struct RangeCase {
    const char* text;
    uint64_t first;
    std::optional<uint64_t> last;
};

TEST(StoryboardCommandLine, ReadsEveryFormOfARange) {
    // "5-" leaves the end open while "5" means page 5 alone, that is 5 to 5. "5-5" shows that
    // equal ends are allowed.
    const std::vector<RangeCase> ranges = {
        {"5-9", 5, 9}, {"5-5", 5, 5}, {"5-", 5, std::nullopt}, {"5", 5, 5}};
    for (const RangeCase& range : ranges) {
        const StoryboardCommandLine line =
            parseStoryboardCommandLine({"n", "--out", "o", "--pages", range.text});
        // Leaves the test at the first range that is refused; the text and the error tell which
        // one and why.
        ASSERT_EQ(line.action, StoryboardAction::run) << range.text << ": " << line.error;
        EXPECT_EQ(line.request.pages.first, range.first) << range.text;
        EXPECT_EQ(line.request.pages.last, range.last) << range.text;
    }
    // Without --pages the range is the whole novel: first is 1, as pages count from 1, and last is
    // absent. The contact sheet is likewise absent unless asked for.
    const StoryboardCommandLine whole = parseStoryboardCommandLine({"n", "--out", "o"});
    EXPECT_EQ(whole.request.pages.first, 1u);
    EXPECT_FALSE(whole.request.pages.last);
    EXPECT_FALSE(whole.request.contactSheet);
    EXPECT_FALSE(whole.request.handheld);
}

// A refused command line with its full error. The name becomes part of the test's name, so it must
// be unique and made of letters, digits and underscores.
struct Refusal {
    const char* name;
    Arguments arguments;
    std::string error;
};

class StoryboardRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(StoryboardRefusal, SaysWhatIsWrong) {
    const StoryboardCommandLine line = parseStoryboardCommandLine(GetParam().arguments);
    EXPECT_EQ(line.action, StoryboardAction::reject);
    // Compares the whole sentence, so a change of wording in the parser has to be made in the
    // table too.
    EXPECT_EQ(line.error, GetParam().error);
}

// The first macro argument, the prefix, is left empty, and the lambda at the end names the tests,
// as in SaysWhatIsWrong/NoOut. Some rows fix how arguments are taken: "-5" after --pages is its
// value and not an unknown option, an empty string after --out counts as no value, and of two
// novel folders the error names the second. "9-5" fails for its order and "0-5" because pages
// start at 1, yet both get the same sentence.
INSTANTIATE_TEST_SUITE_P(
    , StoryboardRefusal,
    ::testing::Values(
        Refusal{"NoNovel", {"--out", "o"}, "the NOVEL_FOLDER to draw is missing"},
        Refusal{"NoOut", {"n"}, "--out DIR is missing: the folder to write the storyboard into"},
        Refusal{"TwoNovels", {"a", "b", "--out", "o"}, "one NOVEL_FOLDER only, not also 'b'"},
        Refusal{"OutTwice", {"n", "--out", "o", "--out", "p"}, "--out is given more than once"},
        Refusal{"OutWithoutValue", {"n", "--out"}, "--out needs a value"},
        Refusal{"AnEmptyOut", {"n", "--out", ""}, "--out needs a value"},
        Refusal{"UnknownOption", {"n", "--out", "o", "--frames", "3"}, "unknown option '--frames'"},
        Refusal{"PagesBackwards",
                {"n", "--out", "o", "--pages", "9-5"},
                "--pages needs A-B with 1 <= A <= B (or A- to the end, or A alone), not '9-5'"},
        Refusal{"PageZero",
                {"n", "--out", "o", "--pages", "0-5"},
                "--pages needs A-B with 1 <= A <= B (or A- to the end, or A alone), not '0-5'"},
        Refusal{"PagesNotANumber",
                {"n", "--out", "o", "--pages", "all"},
                "--pages needs A-B with 1 <= A <= B (or A- to the end, or A alone), not 'all'"},
        Refusal{"PagesWithoutStart",
                {"n", "--out", "o", "--pages", "-5"},
                "--pages needs A-B with 1 <= A <= B (or A- to the end, or A alone), not '-5'"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST(StoryboardCommandLine, HelpWinsOverEverythingAfterIt) {
    // --bad would be an unknown option, but it comes after --help and is not reported.
    EXPECT_EQ(parseStoryboardCommandLine({"--help", "--bad"}).action, StoryboardAction::showHelp);
    EXPECT_NE(storyboardUsageText().find("usage: hanashi storyboard NOVEL_FOLDER --out DIR"),
              std::string::npos);
}

}  // namespace
