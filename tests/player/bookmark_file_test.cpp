// Bookmark files as the store writes and reads them: a written bookmark reads back the same,
// and any text that is not exactly one reads as damaged.

#include <string>

#include <gtest/gtest.h>

#include "player/bookmark_file.h"
#include "player/seen_pages.h"

namespace {

const Bookmark story_page{"Story", 57, ScriptIdentity{1234, 1766352000123456789, 0x89abcdef}};
// The exact text of story_page, checksum in hex. The damaged cases below are cut from it too.
const std::string story_text =
    "hanashi bookmark 1\nnovel=Story\ncommand=57\nscript-size=1234\n"
    "script-modified=1766352000123456789\nscript-crc32=89abcdef\n";

TEST(BookmarkFile, ReadsBackWhatItWrote) {
    // The values go to the edges of their fields: all zero, a command above the signed 32-bit
    // range, a size that needs more than 32 bits, a time before zero and a checksum with every bit
    // set.
    const Bookmark cases[] = {
        story_page,
        {"Story", 0, ScriptIdentity{0, 0, 0}},
        {"a name with spaces", 4000000000, ScriptIdentity{9000000000, -5, 0xffffffff}},
    };
    for (const Bookmark& bookmark : cases) {
        EXPECT_EQ(parseBookmark(bookmarkText(bookmark)), bookmark) << bookmarkText(bookmark);
    }
    // The round trip alone would still pass if writer and reader changed together, so one text is
    // pinned byte for byte; files already saved depend on it.
    EXPECT_EQ(bookmarkText(story_page), story_text);
}

// The line feed is written as \x0A, so the name stays on one line and the command remains 3, not
// the 1 hidden in the name. Reading does not turn the escape back, so such a name comes back
// different from the one saved.
TEST(BookmarkFile, ANameWithALineFeedCannotForgeALine) {
    const Bookmark forged{"Story\ncommand=1", 3, ScriptIdentity{}};
    const std::optional<Bookmark> read = parseBookmark(bookmarkText(forged));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->novel, "Story\\x0Acommand=1");
    EXPECT_EQ(read->command, 3u);
}

struct DamagedCase {
    const char* name;
    std::string text;
};

TEST(BookmarkFile, AnyOtherTextIsDamaged) {
    // The header line is 19 bytes long, so substr(19) starts at the novel line and only the header
    // differs. The long command has 20 digits and exceeds 18446744073709551615, the most that 64
    // bits hold; the nine hex digits exceed a 32-bit checksum.
    const DamagedCase cases[] = {
        {"empty file", ""},
        {"cut before its last line end", story_text.substr(0, story_text.size() - 1)},
        {"cut in half", story_text.substr(0, story_text.size() / 2)},
        {"another header", "hanashi bookmark 2\n" + story_text.substr(19)},
        {"a line more", story_text + "extra=1\n"},
        {"negative command",
         "hanashi bookmark 1\nnovel=Story\ncommand=-1\nscript-size=1234\n"
         "script-modified=1\nscript-crc32=0\n"},
        {"command past 64 bits",
         "hanashi bookmark 1\nnovel=Story\ncommand=99999999999999999999\n"
         "script-size=1\nscript-modified=1\nscript-crc32=0\n"},
        {"checksum of nine digits",
         "hanashi bookmark 1\nnovel=Story\ncommand=1\nscript-size=1\n"
         "script-modified=1\nscript-crc32=123456789\n"},
        {"keys in another order",
         "hanashi bookmark 1\ncommand=57\nnovel=Story\nscript-size=1234\n"
         "script-modified=1\nscript-crc32=0\n"},
        {"empty novel",
         "hanashi bookmark 1\nnovel=\ncommand=57\nscript-size=1234\n"
         "script-modified=1\nscript-crc32=0\n"},
        {"plus sign",
         "hanashi bookmark 1\nnovel=Story\ncommand=+5\nscript-size=1234\n"
         "script-modified=1\nscript-crc32=0\n"},
        {"Windows line ends",
         "hanashi bookmark 1\r\nnovel=Story\r\ncommand=57\r\nscript-size=1234\r\n"
         "script-modified=1\r\nscript-crc32=0\r\n"},
    };
    for (const DamagedCase& row : cases) {
        EXPECT_FALSE(parseBookmark(row.text)) << row.name;
    }
}

// A run holds its first command but not its end: add(0, 3) covers 0, 1 and 2. The result of add
// tells whether anything new was marked.
TEST(SeenPages, RunsMergeAndReadBack) {
    SeenPages seen(ScriptIdentity{10, 20, 0xabc});
    EXPECT_TRUE(seen.add(0, 3));
    EXPECT_TRUE(seen.add(5, 8));
    EXPECT_FALSE(seen.add(1, 2)) << "inside a run already";
    // Touches both neighbours, so 0 to 3, 3 to 5 and 5 to 8 become the single run 0 8 in the text
    // below.
    EXPECT_TRUE(seen.add(3, 5)) << "fills the gap";
    EXPECT_FALSE(seen.add(4, 4)) << "an empty page";
    EXPECT_EQ(seen.text(), "hanashi pages seen 1\nscript=10 20 abc\n0 8\n");
    // Leaves 8 and 9 unseen, so the text read back has two runs with a gap to check between them.
    EXPECT_TRUE(seen.add(10, 12));
    const std::optional<SeenPages> read = SeenPages::parse(seen.text());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->scriptIdentity(), (ScriptIdentity{10, 20, 0xabc}));
    struct HoldsCase {
        std::size_t command;
        bool held;
    };
    // Probes both sides of each edge: 7 is the last of the first run and 8 already outside, 10
    // starts the second and 12 is past it.
    const HoldsCase cases[] = {{0, true},  {7, true},  {8, false}, {9, false},
                               {10, true}, {11, true}, {12, false}};
    for (const HoldsCase& row : cases) {
        EXPECT_EQ(read->holds(row.command), row.held) << row.command;
    }
}

TEST(SeenPages, AnyOtherTextIsDamaged) {
    // A run must end after it starts, so 5 4 and 4 4 both fail. The last line needs its line feed,
    // without which a cut number such as 0 4 from 0 48 would pass as whole.
    const DamagedCase cases[] = {
        {"empty file", ""},
        {"no identity", "hanashi pages seen 1\n"},
        {"a run backwards", "hanashi pages seen 1\nscript=1 2 3\n5 4\n"},
        {"an empty run", "hanashi pages seen 1\nscript=1 2 3\n4 4\n"},
        {"a word for a number", "hanashi pages seen 1\nscript=1 2 3\n0 many\n"},
        {"cut in a line", "hanashi pages seen 1\nscript=1 2 3\n0 4"},
        {"two spaces", "hanashi pages seen 1\nscript=1  2 3\n"},
    };
    for (const DamagedCase& row : cases) {
        EXPECT_FALSE(SeenPages::parse(row.text)) << row.name;
    }
}

}  // namespace
