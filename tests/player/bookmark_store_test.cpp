// The store of bookmarks in a saves folder: what a save leaves there, what resuming finds, and
// how a changed script or a damaged file is set aside rather than lost.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "library/novel_tree.h"
#include "platform/file_reader.h"
#include "player/bookmark_store.h"

namespace {

// googletest builds a new fixture for each test, so each one starts from the three-line script of
// SetUp even if another test rewrote or deleted it. The paths are relative, and scratch is built
// before SetUp writes its first file.
class BookmarkStoreTest : public ::testing::Test {
protected:
    void SetUp() override { writeFile("novels/Story/script/main.scr", "text A\ntext B\ntext C\n"); }

    ReadingPlace storyAt(std::size_t command) const { return {"Story", script, command}; }

    ScratchWorkingFolder scratch;
    const std::string script = "novels/Story/script/main.scr";
};

TEST_F(BookmarkStoreTest, ASavedPlaceIsMarkedAndResumedInTheNextRun) {
    {
        const CapturedOutput log;
        BookmarkStore store("saves");
        EXPECT_FALSE(store.hasBookmark("Story"));
        EXPECT_TRUE(store.save(storyAt(2)));
        EXPECT_EQ(log.text(), "Saved the bookmark saves/Story.bookmark\n");
        EXPECT_TRUE(store.hasBookmark("Story"));
    }
    // The block above ended the first store's life, so this one has to find the place on disk.
    // With one store for both halves, a place kept in memory alone would pass.
    BookmarkStore nextRun("saves");
    EXPECT_TRUE(nextRun.hasBookmark("Story"));
    EXPECT_FALSE(nextRun.hasBookmark("Other"));
    EXPECT_EQ(nextRun.resumePoint("Story", script), 2u);
    nextRun.removeBookmark("Story");
    EXPECT_FALSE(nextRun.hasBookmark("Story"));
    EXPECT_FALSE(std::filesystem::exists("saves/Story.bookmark"));
    EXPECT_EQ(nextRun.resumePoint("Story", script), std::nullopt);
}

struct SetAsideCase {
    const char* name;
    std::string change;  // "script", "no script", "" (another novel's bookmark) or the text to write
    std::string logLine;
};

TEST_F(BookmarkStoreTest, AChangedScriptOrADamagedFileIsSetAsideWithOneLine) {
    const SetAsideCase cases[] = {
        {"script rewritten", "script", "Set aside the bookmark saves/Story.bookmark: its script has changed"},
        {"script removed", "no script",
         "Set aside the bookmark saves/Story.bookmark: its script has changed"},
        {"bookmark cut short", "hanashi bookmark 1\nnovel=Story\n",
         "Set aside the bookmark saves/Story.bookmark: it is damaged"},
        {"bookmark of another novel", "", "Set aside the bookmark saves/Story.bookmark: it is damaged"},
    };
    for (const SetAsideCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Earlier rows leave a set-aside copy behind and change or delete the script, so both are
        // made anew. Otherwise an old copy could stand in for the one this row should produce.
        std::filesystem::remove_all("saves");
        writeFile(script, "text A\ntext B\ntext C\n");
        {
            const CapturedOutput quiet;
            BookmarkStore("saves").save(storyAt(1));
        }
        if (row.change == "script") {
            // The line count stays at three, so place 1 would still exist in the new script; the
            // change has to be noticed from the text itself.
            writeFile(script, "text A\ntext B changed\ntext C\n");
        } else if (row.change == "no script") {
            std::filesystem::remove(script);
        } else if (row.change.empty()) {
            // A whole bookmark under the wrong name: saved for Other, then renamed over Story's,
            // so the novel it belongs to is at odds with the file name. That counts as damage, not
            // as a changed script.
            BookmarkStore other("saves");
            const CapturedOutput quiet;
            other.save({"Other", script, 1});
            std::filesystem::rename("saves/Other.bookmark", "saves/Story.bookmark");
        } else {
            writeFile("saves/Story.bookmark", row.change);
        }
        // Read now because resumePoint moves the file; the bytes are compared with those of the
        // .set-aside copy below.
        const std::string before = read_file("saves/Story.bookmark", FileKind::info).bytes;
        BookmarkStore store("saves");
        const CapturedOutput log;
        EXPECT_EQ(store.resumePoint("Story", script), std::nullopt);
        EXPECT_EQ(log.text(), row.logLine + "\n");
        EXPECT_FALSE(store.hasBookmark("Story"));
        EXPECT_FALSE(std::filesystem::exists("saves/Story.bookmark"));
        EXPECT_EQ(read_file("saves/Story.bookmark.set-aside", FileKind::info).bytes, before)
            << "set aside as it was";
    }
}

struct UnwritableCase {
    const char* name;
    const char* file;    // a file in the way, made empty
    const char* folder;  // a folder in the way
};

TEST_F(BookmarkStoreTest, ASaveThatCannotBeWrittenSaysSoAndMarksNothing) {
    const UnwritableCase cases[] = {
        {"saves is a file", "saves", nullptr},
        {"the bookmark's name is a folder", nullptr, "saves/Story.bookmark"},
    };
    for (const UnwritableCase& row : cases) {
        SCOPED_TRACE(row.name);
        // remove_all deletes a plain file as well as a folder, which matters here: the first row
        // leaves saves as a file, and the second needs it as a folder.
        std::filesystem::remove_all("saves");
        if (row.file) {
            writeFile(row.file, "");
        } else {
            makeFolder(row.folder);
        }
        BookmarkStore store("saves");
        const CapturedOutput log;
        EXPECT_FALSE(store.save(storyAt(2)));
        EXPECT_EQ(log.text(), "Couldn't save the bookmark saves/Story.bookmark\n");
        // In the second row something does exist at the bookmark's path, but it is a folder and
        // must not count as a bookmark.
        EXPECT_FALSE(store.hasBookmark("Story"));
    }
}

TEST_F(BookmarkStoreTest, LoadOpensTheNewestBookmarkOnce) {
    writeFile("novels/Other/script/main.scr", "text X\n");
    BookmarkStore store("saves");
    store.openNewestOnNextList();
    EXPECT_EQ(store.takeNovelToOpen(), std::nullopt) << "no bookmarks: the list alone";
    const CapturedOutput quiet;
    store.save(storyAt(1));
    store.save({"Other", "novels/Other/script/main.scr", 0});
    store.openNewestOnNextList();
    EXPECT_EQ(store.takeNovelToOpen(), "Other");
    // The answer is handed out once; a second call finds nothing until openNewestOnNextList is
    // called again, as it is before the last check.
    EXPECT_EQ(store.takeNovelToOpen(), std::nullopt);
    store.save(storyAt(2));
    store.openNewestOnNextList();
    EXPECT_EQ(store.takeNovelToOpen(), "Story");
}

TEST_F(BookmarkStoreTest, PagesSeenLastForTheirScriptOnly) {
    {
        BookmarkStore store("saves");
        store.openSeenPages("Story", script);
        // The second number is the end and isn't marked itself: 0 to 1 and 1 to 2 mark pages 0 and
        // 1, and 2 stays unseen below.
        store.markSeen("Story", 0, 1);
        store.markSeen("Story", 1, 2);
    }
    BookmarkStore nextRun("saves");
    nextRun.openSeenPages("Story", script);
    EXPECT_TRUE(nextRun.seen("Story", 0));
    EXPECT_TRUE(nextRun.seen("Story", 1));
    EXPECT_FALSE(nextRun.seen("Story", 2));
    writeFile(script, "text A\ntext B, now longer\ntext C\n");
    // The same store has already read the marks for the old script, so opening again has to drop
    // them from memory too.
    nextRun.openSeenPages("Story", script);
    EXPECT_FALSE(nextRun.seen("Story", 0)) << "another version of the script";
}

}  // namespace
