/*
 * Checks how the bytes of an info.txt become a table of keys and values. One table of cases runs
 * twice, first straight through the parser and then through a file on disk and the Novel
 * constructor, so both routes must give the same result. Further tests cover the callback that
 * reports each line, and folders in which there is no readable info.txt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/novel.h"
#include "library/novel_info.h"
#include "novel_tree.h"

using namespace std::string_literals;

namespace {

struct InfoCase {
    const char* name;
    std::string bytes;
    NovelInfo expected;
};

// A line splits at its first '=' and nothing is trimmed: "K=A=B" gives key "K" and value "A=B",
// and "title = x" gives "title " and " x". The s suffix on the NUL case keeps the bytes after the
// first NUL, where a plain literal would end.
const InfoCase infoCases[] = {
    {"last line with a key wins, value keeps later '='",
     "title=T1\nK=A=B\ntitle=T2\n",
     {{"title", "T2"}, {"K", "A=B"}}},
    {"carriage return stays part of the value",
     "title=T1\r\nK=A=B\r\ntitle=T2\r\n",
     {{"title", "T2\r"}, {"K", "A=B\r"}}},
    {"spaces around '=' stay in key and value", "title = x\n", {{"title ", " x"}}},
    {"line ending right after '=' gives an empty value", "title=\n", {{"title", ""}}},
    {"line without '=' is all key", "title\n", {{"title", ""}}},
    {"empty file gives an empty table", "", {}},
    {"last line without a line feed still counts", "a=1\ntitle=Last", {{"a", "1"}, {"title", "Last"}}},
    {"NUL bytes are ordinary bytes of key and value", "ti\0tle=x\0y\n"s, {{"ti\0tle"s, "x\0y"s}}},
    {"line starting with '=' gives the empty key", "=value\n", {{"", "value"}}},
    {"empty line gives the empty key with an empty value",
     "title=T\n\nK=V\n",
     {{"title", "T"}, {"", ""}, {"K", "V"}}},
    {"keys match exactly, letter case included",
     "Title=Upper\ntitle=lower\n",
     {{"Title", "Upper"}, {"title", "lower"}}},
};

}  // namespace

TEST(NovelInfo, ParsesEveryLineIntoKeyAndValue) {
    for (const InfoCase& infoCase : infoCases) {
        SCOPED_TRACE(infoCase.name);
        NovelInfo info;
        parseNovelInfo(infoCase.bytes, info);
        EXPECT_EQ(info, infoCase.expected);
    }
}

TEST(NovelInfo, ReportsEachLineWithTheKeyItSets) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a bare key after a value sets the key too", "title=Real title\ntitle\n", {"1 title", "2 title"}},
        {"spaces stay in the key", "title = x\n", {"1 title "}},
        {"empty and '=' lines set the empty key", "\n=v\na=1", {"1 ", "2 ", "3 a"}},
        {"carriage returns stay in a bare key", "title\r\n", {"1 title\r"}},
        {"an empty file has no lines", "", {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        NovelInfo info;
        std::vector<std::string> lines;
        parseNovelInfo(row.bytes, info, [&lines](const NovelInfoLine& line) {
            // The key is copied into a string of its own, so the list does not depend on the
            // parser's data after the call.
            lines.push_back(std::to_string(line.number) + " " + std::string(line.key));
        });
        EXPECT_EQ(lines, row.lines);
    }
}

TEST(NovelInfo, AbsentKeyLooksUpAsEmpty) {
    NovelInfo info;
    parseNovelInfo("title = x\n", info);
    // The table holds "title " with its space, which is a different key.
    EXPECT_EQ(info["title"], "");
}

// Reading from disk goes through the same table, with every byte of the file kept.
TEST(NovelReadInfo, ReadsTheFileInTheNovelsFolder) {
    ScratchWorkingFolder scratch;
    for (const InfoCase& infoCase : infoCases) {
        SCOPED_TRACE(infoCase.name);
        writeFile("novels/n/info.txt", infoCase.bytes);
        // Built anew for each case, after the file is rewritten, because the constructor is what
        // reads it.
        const Novel novel("novels/n");
        EXPECT_EQ(novel.info, infoCase.expected);
    }
}

TEST(NovelReadInfo, FolderNamedInfoTxtGivesEmptyTable) {
    ScratchWorkingFolder scratch;
    // Here the path exists but is a folder, so a check for existence alone would not be enough
    // before reading.
    makeFolder("novels/n/info.txt");
    const Novel novel("novels/n");
    EXPECT_TRUE(novel.info.empty());
}

TEST(NovelReadInfo, MissingInfoTxtGivesEmptyTable) {
    ScratchWorkingFolder scratch;
    // Not even the novel's folder exists, and construction must still finish with a usable, empty
    // table.
    const Novel novel("novels/absent");
    EXPECT_TRUE(novel.info.empty());
}
