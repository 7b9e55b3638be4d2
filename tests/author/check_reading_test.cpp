// How the checker reads a script as its author meant it: one finding for a file's line ends or
// byte-order mark, the same findings beside it as the plain copy gives, and check comments
// that leave findings out and are counted.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "author/check/check_output.h"
#include "author/finding.h"
#include "checked_novel.h"

namespace {

// A script with a mistake of each kind a CR at a line's end used to hide or forge.
const std::string mistaken_script =
    "# the station\n"
    "bgload Station.png\n"
    "setimg girl.png 10 20\n"
    "setimg gril.png 0 0\n"
    "text Hello there\n"
    "cleartext now\n"
    "bgload room.jpeg\n"
    "text The end\n";

// Puts a CR before each LF: "a\n" becomes "a\r\n". The script above has 8 lines, hence the "8 of
// its 8 lines" expected below.
std::string withCrLf(const std::string& lines) {
    std::string crlf;
    for (const char byte : lines) {
        crlf += byte == '\n' ? "\r\n" : std::string(1, byte);
    }
    return crlf;
}

// Turns findings into their printed lines, so that they can be compared with literals and a
// failure can be read; the order is kept.
std::vector<std::string> findingLines(const std::vector<Finding>& findings) {
    std::vector<std::string> lines;
    for (const Finding& finding : findings) {
        lines.push_back(findingLine(finding));
    }
    return lines;
}

// One variant of the script above, with the same lines but other bytes around them.
struct CopyCase {
    const char* name;
    std::string script;
    std::string ownFinding;  // the one finding the copy adds to the plain copy's
};

// GoogleTest finds this overload by the type's namespace and uses it to print the parameter;
// without it a failure would show the struct's raw bytes.
[[maybe_unused]] void PrintTo(const CopyCase& copy, std::ostream* out) {
    *out << copy.name;
}

class ScriptCopy : public ::testing::TestWithParam<CopyCase> {};

// Checks two novels that differ in their script's bytes alone, takes the copy's own finding out of
// its list and expects what is left to equal the plain list, in the same order.
TEST_P(ScriptCopy, GivesThePlainCopysFindingsAndOneOfItsOwn) {
    checked::NovelsFolder novels;
    // Both novels get the same pictures, so the script's mistakes are the same in both:
    // Station.png differs in case from station.png, gril.png is missing, cleartext has an extra
    // argument and room.jpeg has an extension the player does not decode.
    for (const char* novel : {"Plain", "Copy"}) {
        novels.writeSoundNovel(novel);
        novels.write(novel, "background/station.png", checked::pngHeader(480, 272));
        novels.write(novel, "background/room.jpeg", "\xFF\xD8\xFF");
        novels.write(novel, "foreground/girl.png", checked::pngHeader(8, 8));
    }
    novels.write("Plain", "script/main.scr", mistaken_script);
    novels.write("Copy", "script/main.scr", GetParam().script);
    const checked::Checker checker;
    const std::string plainFolder = novels.novel("Plain");
    const std::string copyFolder = novels.novel("Copy");
    // The two folders have different paths. Writing each as "N" makes the lines comparable, with
    // each other and with the expected literal.
    const std::vector<std::string> plain =
        findingLines(checked::withFolderAsN(allFindings({checker.check(plainFolder)}), plainFolder));
    std::vector<std::string> copy =
        findingLines(checked::withFolderAsN(allFindings({checker.check(copyFolder)}), copyFolder));
    // Fixes the number at four, one for each mistake. Without this, two lists that were empty or
    // short in the same way would pass as equal.
    ASSERT_EQ(plain.size(), 4u) << testing::PrintToString(plain);
    const auto own = std::find(copy.begin(), copy.end(), GetParam().ownFinding);
    // Must hold before the erase below, which may not be given the end iterator.
    ASSERT_NE(own, copy.end()) << testing::PrintToString(copy);
    // Removes one element only, so a finding reported twice would still make the comparison fail.
    copy.erase(own);
    EXPECT_EQ(copy, plain);
}

// The script begins with a comment line, so the byte-order mark stands before a '#'. The copy must
// still give one finding more and no other, so the marked line may not be reported as an unknown
// command as well. The lambda gives the tests their readable names; the prefix is left empty.
INSTANTIATE_TEST_SUITE_P(
    , ScriptCopy,
    ::testing::Values(
        CopyCase{"WindowsLineEnds", withCrLf(mistaken_script),
                 "N/script/main.scr:1:1: warning: the script has Windows line ends (CR LF) on 8 of its 8 "
                 "lines: the player keeps the CR as the last byte of each such line, in picture names and "
                 "texts too; save it with Unix line ends (LF) [line-ends]"},
        CopyCase{"ByteOrderMark", "\xEF\xBB\xBF" + mistaken_script,
                 "N/script/main.scr:1:1: warning: the script begins with a byte-order mark, which the player "
                 "reads as part of the first line's command word; save it as UTF-8 without a byte-order mark "
                 "[bom]"}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

// A script with check comments, the findings that must remain, and the number left out.
struct CommentCase {
    const char* name;
    std::string script;
    std::vector<std::string> findings;
    int suppressed;
};

// Each script has two long words (lines 2 and 4 unless a comment moves them) and a name with
// extra arguments.
const std::string long_word = "text " + std::string(50, 'a') + "\n";
// Starts at the colon after the position, so a case can put its own file, line and column in
// front. The 50 letters are 500 pixels wide, 10 each, and 30 of those pixels do not fit; the
// quoted word is cut short with dots.
const std::string long_word_finding =
    ": warning: the word \"aaaaaaaaaaaaaaaaaaaaaaaa...\" is 500 pixels wide: it runs 30 pixels off the "
    "right edge of the screen [long-word]";

const CommentCase comment_cases[] = {
    {"NoComment",
     "text Hi\n" + long_word + "text Hi\n" + long_word,
     {"N/script/main.scr:2:1" + long_word_finding, "N/script/main.scr:4:1" + long_word_finding},
     0},
    {"IgnoreTheNextLine",
     "text Hi\n# check: ignore long-word\n" + long_word + long_word,
     {"N/script/main.scr:4:1" + long_word_finding},
     1},
    {"CommentsStackedAboveOneLine",
     "# check: ignore extra-arguments\n# check: ignore long-word\n" + long_word + long_word,
     {"N/script/main.scr:4:1" + long_word_finding},
     1},
    {"IgnoreTheWholeFile",
     "# check: ignore-file long-word tall-page\n" + long_word + "text Hi\n" + long_word,
     {},
     2},
    {"ACommentThatIsNotNextToTheLine",
     "# check: ignore long-word\ntext Hi\n" + long_word,
     {"N/script/main.scr:3:1" + long_word_finding},
     0},
    {"NoRuleOfCheck",
     "# check: ignore long-words\n" + long_word,
     {"N/script/main.scr:1:17: warning: \"long-words\" is no rule of check: the comment does not leave it "
      "out; hanashi check --rules lists the rules [suppression]",
      "N/script/main.scr:2:1" + long_word_finding},
     0},
    {"NoRuleNamed",
     "# check: ignore\ntext Hi\n",
     {"N/script/main.scr:1:10: warning: the check comment names no rule: it leaves out nothing; hanashi "
      "check --rules lists the rules [suppression]"},
     0},
};

// Prints the case's name in failures in place of its bytes.
[[maybe_unused]] void PrintTo(const CommentCase& comment, std::ostream* out) {
    *out << comment.name;
}

class CheckComment : public ::testing::TestWithParam<CommentCase> {};

TEST_P(CheckComment, LeavesOutTheFindingsItNamesAndCountsThem) {
    checked::NovelsFolder novels;
    novels.writeSoundNovel("Novel");
    // Replaces the script of the sound novel, whose other files give no findings, so what is
    // reported comes from this script.
    novels.write("Novel", "script/main.scr", GetParam().script);
    const std::string folder = novels.novel("Novel");
    const NovelReport report = checked::Checker().check(folder);
    // Compares the full list, so a finding too many fails as well as one that is missing.
    EXPECT_EQ(findingLines(checked::withFolderAsN(allFindings({report}), folder)), GetParam().findings);
    EXPECT_EQ(report.suppressed, GetParam().suppressed);
    const std::string summary = novelSummary(report);
    // Builds the wording with its singular: "1 finding" but "2 findings".
    const std::string counted = std::to_string(GetParam().suppressed) +
                                (GetParam().suppressed == 1 ? " finding" : " findings") +
                                " suppressed by check comments";
    // Both sides are true or false together: the summary must have the phrase when something was
    // left out, and must not say "0 findings suppressed" when nothing was.
    EXPECT_EQ(summary.find(counted) != std::string::npos, GetParam().suppressed > 0) << summary;
}

INSTANTIATE_TEST_SUITE_P(, CheckComment, ::testing::ValuesIn(comment_cases),
                         [](const ::testing::TestParamInfo<CommentCase>& info) { return info.param.name; });

// info.txt, the thumbnail and the folders hold no comments: the script's ignore-file speaks for them.
TEST(CheckFileComment, LeavesOutTheFindingsOfTheNovelsFilesWithoutComments) {
    checked::NovelsFolder novels;
    novels.writeSoundNovel("Novel");
    // Forty letters make the title too wide for the list, and the 64 x 48 thumbnail is not the 100
    // x 75 the list leaves room for. Those two findings are left out by name and counted; the
    // unused picture is a third, not named in the comment, and so it stays.
    novels.write("Novel", "info.txt", "title=" + std::string(40, 'T') + "\n");
    novels.write("Novel", "thumbnail.png", checked::pngHeader(64, 48));
    novels.write("Novel", "background/old.png", checked::pngHeader(480, 272));
    novels.write("Novel", "script/main.scr", "# check: ignore-file long-title thumbnail\ntext Hi\n");
    const std::string folder = novels.novel("Novel");
    const NovelReport report = checked::Checker().check(folder);
    EXPECT_EQ(findingLines(checked::withFolderAsN(allFindings({report}), folder)),
              std::vector<std::string>{"N/background/old.png: note: no command uses this picture [unused]"});
    EXPECT_EQ(report.suppressed, 2);
}

TEST(CheckSummary, CitesAPagesFirstCommandNotTheCommentsBeforeIt) {
    checked::NovelsFolder novels;
    novels.writeSoundNovel("Novel");
    novels.write("Novel", "script/main.scr", "# opening\n\n# more notes\ntext Hi\n# next\ntext Bye\n");
    const NovelReport report = checked::Checker().check(novels.novel("Novel"));
    // The pages are indexed below, so their number has to hold first.
    ASSERT_EQ(report.pages.size(), 2u);
    EXPECT_EQ(report.pages[0].firstLine, 4);
    EXPECT_EQ(report.pages[0].mainPeakLine, 4);
    EXPECT_EQ(report.pages[1].firstLine, 6);
    EXPECT_NE(handheldPeaks(report).find("line 4)"), std::string::npos) << handheldPeaks(report);
}

}  // namespace
