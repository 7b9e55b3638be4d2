/*
 * Runs scanNovels over small novels/ trees and checks both results of a scan: the exact log text
 * and the novels added to the list. Each test builds its tree in a scratch working folder, then
 * usually calls scan(), which captures std::cout and copies out folders and titles for comparison.
 * Expected logs are put together from the line helpers in the order in which the entries must be
 * visited, so these checks pin the sorting too. Two tests call scanNovels directly because they
 * need the list itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/novel.h"
#include "novel_tree.h"

namespace {

const std::string scanningLine = "Scanning novels/ for novels\n";

std::string addingLine(const std::string& path) {
    return "Adding: " + path + "\n";
}

std::string withoutInfoLine(const std::string& path) {
    return path + " doesn't contain an info.txt file\n";
}

// Folders and titles run in parallel: the same index in both belongs to the same novel, in list
// order.
struct ScanResult {
    std::string log;
    std::vector<std::string> folders;
    std::vector<std::string> titles;
};

ScanResult scan() {
    NovelList novels;
    ScanResult result;
    {
        // The text has to be taken while the capture lives. At the end of the block std::cout gets
        // its former buffer back.
        CapturedOutput output;
        scanNovels(novels);
        result.log = output.text();
    }
    for (const auto& novel : novels) {
        result.folders.push_back(novel->folder);
        result.titles.push_back(novel->info["title"]);
    }
    return result;
}

class ScanNovels : public ::testing::Test {
protected:
    // Starts empty for each test, so novels/ is missing unless the test creates it.
    ScratchWorkingFolder scratch;
};

}  // namespace

TEST_F(ScanNovels, MissingNovelsFolderLogsOnlyTheScanningLine) {
    const ScanResult result = scan();
    EXPECT_EQ(result.log, scanningLine);
    EXPECT_TRUE(result.folders.empty());
}

TEST_F(ScanNovels, EmptyNovelsFolderLogsOnlyTheScanningLine) {
    makeFolder("novels");
    const ScanResult result = scan();
    EXPECT_EQ(result.log, scanningLine);
    EXPECT_TRUE(result.folders.empty());
}

// "B" is 0x42 and "b" is 0x62, so the upper-case name comes first although it is created second.
// An order that followed creation would fail.
TEST_F(ScanNovels, TwoNovelsAreAddedInBytewiseOrderOfTheirNames) {
    makeNovel("b", "Lower");
    makeNovel("B", "Upper");
    const ScanResult result = scan();
    EXPECT_EQ(result.log, scanningLine + addingLine("novels/B") + addingLine("novels/b"));
    EXPECT_EQ(result.folders, (std::vector<std::string>{"novels/B", "novels/b"}));
    EXPECT_EQ(result.titles, (std::vector<std::string>{"Upper", "Lower"}));
}

// A leading dot hides nothing from the scan. A plain file gets the same message as a folder
// without info.txt, and a title in another file does not count. The order follows the first bytes:
// ".", then "n", then "p".
TEST_F(ScanNovels, EveryEntryButDotAndDotDotIsConsidered) {
    makeNovel(".hidden", "Dot folder");
    writeFile("novels/plain file", "not a novel");
    makeFolder("novels/no info");
    writeFile("novels/no info/title.txt", "title=Elsewhere\n");
    const ScanResult result = scan();
    EXPECT_EQ(result.log, scanningLine + addingLine("novels/.hidden") + withoutInfoLine("novels/no info") +
                              withoutInfoLine("novels/plain file"));
    EXPECT_EQ(result.folders, (std::vector<std::string>{"novels/.hidden"}));
    EXPECT_EQ(result.titles, (std::vector<std::string>{"Dot folder"}));
}

// Names are bytes: spaces and UTF-8 pass through unchanged, and the log shows bytes that are no
// UTF-8 at all as \xHH.
TEST_F(ScanNovels, NamesAreKeptByteForByte) {
    makeNovel("\xc3\xa9t\xc3\xa9", "Summer");
    makeNovel("with space", "Spaced");
    makeNovel("raw\xff", "Raw");
    const ScanResult result = scan();
    // The order needs bytes compared as unsigned: "r" is 0x72, "w" is 0x77 and the accented name
    // begins with 0xC3, which as a signed char would sort first. Only the lone 0xFF is escaped, to
    // the four characters \xFF, while the valid UTF-8 is logged as it is.
    EXPECT_EQ(result.log, scanningLine + addingLine("novels/raw\\xFF") + addingLine("novels/with space") +
                              addingLine("novels/\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(result.titles, (std::vector<std::string>{"Raw", "Spaced", "Summer"}));
}

// A name is one entry of one line of the log whatever it holds: control bytes show as \xHH,
// while the novel's folder keeps the name as it is.
TEST_F(ScanNovels, ControlBytesOfNamesAreShownEscapedInTheLog) {
    makeNovel("two\nAdding: forged", "Two");
    writeFile("novels/\x1b[31mred", "not a novel");
    const ScanResult result = scan();
    // The byte 0x1B sorts before "t", so the plain file is reported first. The newline becomes
    // \x0A and the name's own "Adding" follows directly, which keeps the entry on one line.
    EXPECT_EQ(result.log, scanningLine + withoutInfoLine("novels/\\x1B[31mred") +
                              addingLine("novels/two\\x0AAdding: forged"));
    EXPECT_EQ(result.folders, (std::vector<std::string>{"novels/two\nAdding: forged"}));
}

TEST_F(ScanNovels, FolderNamedInfoTxtGivesANovelWithEmptyInfo) {
    makeFolder("novels/odd/info.txt");
    NovelList novels;
    {
        CapturedOutput output;
        scanNovels(novels);
        EXPECT_EQ(output.text(), scanningLine + addingLine("novels/odd") +
                                     "Couldn't read info file: novels/odd/info.txt (a folder, not a file)\n");
    }
    ASSERT_EQ(novels.size(), 1u);
    // Looks at info itself, because an empty title would not tell a missing entry from an empty
    // one. The novel stays in the list although its info could not be read.
    EXPECT_TRUE(novels.front()->info.empty());
}

// A file of no bytes counts as readable: no failure line is logged and the title is empty.
TEST_F(ScanNovels, EmptyInfoTxtStillGivesANovel) {
    writeFile("novels/blank/info.txt", "");
    const ScanResult result = scan();
    EXPECT_EQ(result.log, scanningLine + addingLine("novels/blank"));
    EXPECT_EQ(result.titles, (std::vector<std::string>{""}));
}

TEST_F(ScanNovels, AppendsBehindNovelsAlreadyInTheList) {
    makeNovel("only", "Only");
    NovelList novels;
    // No such folder exists in the tree, so the scan can contribute only novels/only, which must
    // land at index 1.
    novels.push_back(std::make_unique<Novel>("novels/earlier"));
    {
        CapturedOutput output;
        scanNovels(novels);
    }
    ASSERT_EQ(novels.size(), 2u);
    EXPECT_EQ(novels[1]->folder, "novels/only");
}
