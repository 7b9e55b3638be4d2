// Bookmarks end to end: Save on a page, quit, and the next run's list marks the novel and Cross
// opens it on that page with the pixels of reading there; Square starts afresh, Load opens the
// bookmark from inside another novel, a changed or damaged bookmark is set aside, the end of the
// novel removes it, and R held skips the pages already shown.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/player_e2e.h"

namespace {

using e2e::holdsLine;
using e2e::RunResult;
using e2e::StoryRun;

const std::string bookmark_mark = "rect 98 102 106 110 0xff00c8ff";
const std::string saved_line = "Saved the bookmark saves/Story.bookmark";

// Fourteen pages; the pictures change on pages 1, 5 and 9, so that the stage of page 12 holds
// the second background and two foregrounds, and the first background is no longer shown.
std::string fourteenPages() {
    std::string script;
    for (int page = 1; page <= 14; ++page) {
        if (page == 1) {
            script += "bgload red.png\n";
        } else if (page == 5) {
            script += "bgload green.png\nsetimg blue.png 10 12\n";
        } else if (page == 9) {
            script += "setimg blue.png 60 40\n";
        }
        script += "text Page " + std::to_string(page) + "\n";
    }
    return script;
}

std::string crosses(int count) {
    std::string padScript;
    for (int press = 0; press < count; ++press) {
        padScript += "press cross\n";
    }
    return padScript;
}

const std::string save_and_quit = "press start\npress down\npress cross\nhome\n";
const std::string load = "press start\npress down\npress down\npress cross\n";

bool drawsText(const std::vector<std::string>& frame, const std::string& text) {
    return std::any_of(frame.begin(), frame.end(), [&](const std::string& line) {
        return line.starts_with("text ") && line.find("\"" + text) != std::string::npos;
    });
}

class BookmarkRun : public StoryRun {
protected:
    void SetUp() override {
        StoryRun::SetUp();
        writeColouredPictures();
        root.writeScript("Story", fourteenPages());
    }

    // The last frame of a run, as a screenshot.
    e2e::Picture lastFrameOf(const std::string& padScript, const std::string& name) {
        const RunResult result = run(padScript, {"--screenshot", "last:" + root.file(name)});
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        return e2e::readPicture(root.file(name));
    }

    // Reads to page 12 in a run that keeps no bookmark, and saves nothing then.
    e2e::Picture readToPage12() {
        const e2e::Picture read = lastFrameOf(crosses(12), "read.png");
        std::filesystem::remove_all(root.file("saves"));
        return read;
    }

    void saveOnPage12() {
        const RunResult saving = run(crosses(12) + save_and_quit);
        ASSERT_EQ(saving.exitStatus, 0) << saving.err;
        ASSERT_TRUE(holdsLine(splitLines(saving.out), saved_line)) << saving.out;
    }

    bool hasBookmark() const { return std::filesystem::exists(root.file("saves/Story.bookmark")); }
};

TEST_F(BookmarkRun, SaveOnPage12AndCrossInTheNextRunResumesThereWithTheSamePixels) {
    const e2e::Picture read = readToPage12();
    ASSERT_EQ(read.width, 480);
    ASSERT_EQ(run("").exitStatus, 0);
    const std::vector<std::string> unmarked = frame(1);
    EXPECT_FALSE(holdsLine(unmarked, bookmark_mark)) << "a list without bookmarks draws no mark";
    saveOnPage12();
    ASSERT_EQ(run("").exitStatus, 0);
    std::vector<std::string> marked = frame(1);
    ASSERT_TRUE(holdsLine(marked, bookmark_mark)) << "the list marks the novel";
    marked.erase(std::find(marked.begin(), marked.end(), bookmark_mark));
    EXPECT_EQ(marked, unmarked) << "the mark is all that differs";

    const RunResult resumed = run("press cross\n", {"--screenshot", "last:" + root.file("resumed.png")});
    ASSERT_EQ(resumed.exitStatus, 0) << resumed.err;
    EXPECT_TRUE(drawsText(frame(2), "Page 12"));
    EXPECT_FALSE(drawsText(frame(2), "Page 13"));
    // Only page 12's own command runs as a page does; the commands before it are replayed quietly.
    const std::vector<std::string> log = splitLines(resumed.out);
    EXPECT_TRUE(holdsLine(log, "-- Executing Command 16 of 18...")) << resumed.out;
    EXPECT_FALSE(holdsLine(log, "-- Executing Command 15 of 18...")) << resumed.out;
    const e2e::Picture shot = e2e::readPicture(root.file("resumed.png"));
    ASSERT_EQ(shot.width, read.width);
    EXPECT_TRUE(shot.rgba == read.rgba) << "the resumed page shows as reading there does";
    EXPECT_TRUE(hasBookmark()) << "resuming keeps the bookmark";
}

TEST_F(BookmarkRun, SquareStartsFromTheBeginningAndKeepsTheBookmark) {
    saveOnPage12();
    const RunResult afresh = run("press square\n");
    ASSERT_EQ(afresh.exitStatus, 0) << afresh.err;
    EXPECT_FALSE(drawsText(frame(2), "Page 12"));
    EXPECT_TRUE(holdsLine(splitLines(afresh.out), "-- Executing Command 1 of 18..."));
    EXPECT_TRUE(hasBookmark());
    const RunResult resumed = run("press cross\n");
    EXPECT_TRUE(drawsText(frame(2), "Page 12")) << "the bookmark stays until the next Save";
}

TEST_F(BookmarkRun, LoadInsideAnotherNovelOpensTheBookmarkedPage) {
    const e2e::Picture read = readToPage12();
    saveOnPage12();
    root.writeInfo("Another", "title=Another\n");
    root.writeScript("Another", "text Elsewhere\n");
    // The list shows Another first; Cross opens it, and its pause menu's Load opens Story.
    const e2e::Picture loaded = lastFrameOf("press cross\n" + load, "loaded.png");
    ASSERT_EQ(loaded.width, read.width);
    EXPECT_TRUE(loaded.rgba == read.rgba);
}

TEST_F(BookmarkRun, LoadWithoutABookmarkLeavesTheList) {
    const RunResult result = run("press cross\n" + load);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<std::string> last = frame(11);
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [](const std::string& line) {
        return line.ends_with(" \"Story\"");
    })) << "the list";
    EXPECT_FALSE(drawsText(last, "Page"));
}

struct SetAsideCase {
    const char* name;
    bool changeScript;
    std::string bookmark;  // written over the saved bookmark unless the script changes
    std::string logLine;
};

TEST_F(BookmarkRun, AChangedOrDamagedBookmarkIsSetAsideAndTheNovelStartsAtItsBeginning) {
    const SetAsideCase cases[] = {
        {"script changed", true, "", "Set aside the bookmark saves/Story.bookmark: its script has changed"},
        {"bookmark damaged", false, "hanashi bookmark 1\nnovel=Story\ncomm",
         "Set aside the bookmark saves/Story.bookmark: it is damaged"},
        {"bookmark empty", false, "", "Set aside the bookmark saves/Story.bookmark: it is damaged"},
    };
    for (const SetAsideCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(root.file("saves"));
        root.writeScript("Story", fourteenPages());
        saveOnPage12();
        if (row.changeScript) {
            root.writeScript("Story", fourteenPages() + "text Page 15\n");
        } else {
            root.writeFile("saves/Story.bookmark", row.bookmark);
        }
        const RunResult result = run("press cross\n");
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        const std::vector<std::string> log = splitLines(result.out);
        EXPECT_EQ(std::count(log.begin(), log.end(), row.logLine), 1) << result.out;
        EXPECT_TRUE(drawsText(frame(2), "Page 1"));
        EXPECT_FALSE(drawsText(frame(2), "Page 12"));
        EXPECT_FALSE(hasBookmark());
        EXPECT_TRUE(std::filesystem::exists(root.file("saves/Story.bookmark.set-aside")));
    }
}

TEST_F(BookmarkRun, ReadingOnPastTheLastPageRemovesTheBookmark) {
    saveOnPage12();
    const RunResult toLastPage = run(crosses(3));
    EXPECT_TRUE(drawsText(frame(6), "Page 14"));
    EXPECT_TRUE(hasBookmark()) << "the last page shown, the novel not yet finished";
    const RunResult pastIt = run(crosses(4));
    ASSERT_EQ(pastIt.exitStatus, 0) << pastIt.err;
    EXPECT_TRUE(holdsLine(splitLines(pastIt.out), "-- Reached the end of the script!"));
    EXPECT_FALSE(hasBookmark());
    run("");
    EXPECT_FALSE(holdsLine(frame(1), bookmark_mark));
}

TEST_F(BookmarkRun, HoldingRSkipsThePagesShownBeforeAndStopsAtTheFirstNew) {
    const RunResult fresh = run("press cross\nhold r 40\n");
    ASSERT_EQ(fresh.exitStatus, 0) << fresh.err;
    EXPECT_TRUE(drawsText(frame(43), "Page 1")) << "no page has been shown before";
    EXPECT_FALSE(drawsText(frame(43), "Page 2"));

    ASSERT_EQ(run(crosses(6)).exitStatus, 0);
    const RunResult skipping = run("press cross\nhold r 60\nwait 2\n");
    ASSERT_EQ(skipping.exitStatus, 0) << skipping.err;
    const std::vector<std::string> last = frame(65);
    EXPECT_TRUE(drawsText(last, "Page 7")) << "the first page never shown";
    EXPECT_FALSE(drawsText(last, "Page 8"));
    // A page every few frames, each drawn as it comes.
    EXPECT_TRUE(drawsText(frame(8), "Page 2"));
    EXPECT_FALSE(drawsText(frame(8), "Page 4"));
}

}  // namespace
