// The pause menu end to end: Start over the play screen, Continue, and the way back to a freshly
// scanned novel list through Save, Load and Quit.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/player_e2e.h"

namespace {

using e2e::holdsLine;
using e2e::holdsLineEndingWith;
using e2e::RunResult;
using e2e::StoryRun;

// Drives the program with scripted presses and judges each run by its log and by the trace of
// chosen frames. A press takes two frames, so press n lands in frame 2n - 1, and the frame numbers
// below come from counting presses. The dimming rectangle tells whether the menu is open, and the
// texts in the same trace tell which page lies beneath. Runs share one trace file, so a frame has
// to be read before the next run starts.
const std::string dimming = "rect 0 0 480 272 0x80000000";

class PauseMenuRun : public StoryRun {
protected:
    // The base SetUp has to be called by hand, since this one replaces it and the novel's title is
    // written there. Three texts leave C unread in these tests, so one press too many would log a
    // third command.
    void SetUp() override {
        StoryRun::SetUp();
        root.writeScript("Story", "text A\ntext B\ntext C\n");
    }
};

// The second press is frame 3: its Cross brings up B first, then its Start puts the menu over B.
TEST_F(PauseMenuRun, StartAndCrossInOneFrameAdvanceThenOpenTheMenuInThatFrame) {
    const RunResult result = run("press cross\npress cross+start\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    expectLogLines(result.out,
                   {"Scanning novels/ for novels", "Adding: novels/Story", "-- Executing Command 1 of 3...",
                    any_ticks, "-- Executing Command 2 of 3...", any_ticks});
    const std::vector<std::string> third = frame(3);
    EXPECT_TRUE(holdsLineEndingWith(third, " \"B \""));
    ASSERT_TRUE(holdsLine(third, dimming)) << "the menu is drawn in the frame that opened it";
    EXPECT_TRUE(holdsLineEndingWith(third, " \"Continue\""));
    EXPECT_TRUE(holdsLine(frame(4), dimming)) << "the Start that opened the menu does not close it";
}

TEST_F(PauseMenuRun, ContinueClosesTheMenuWithoutAdvancingThePlayScreen) {
    const RunResult result = run("press cross\npress start\npress cross\npress cross\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const std::vector<std::string> closing = frame(5);
    EXPECT_FALSE(holdsLine(closing, dimming));
    EXPECT_TRUE(holdsLineEndingWith(closing, " \"A \""));
    EXPECT_FALSE(holdsLineEndingWith(closing, " \"B \""));
    // Only the Cross after the menu has closed advances the script.
    expectLogLines(result.out,
                   {"Scanning novels/ for novels", "Adding: novels/Story", "-- Executing Command 1 of 3...",
                    any_ticks, "-- Executing Command 2 of 3...", any_ticks});
    EXPECT_TRUE(holdsLineEndingWith(frame(7), " \"B \""));
}

TEST_F(PauseMenuRun, StartClosesTheMenuEvenOnQuit) {
    const RunResult result =
        run("press cross\npress start\npress down\npress down\npress down\npress start\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out.find("Resetting..."), std::string::npos) << result.out;
    const std::vector<std::string> closing = frame(11);
    EXPECT_FALSE(holdsLine(closing, dimming));
    EXPECT_TRUE(holdsLineEndingWith(closing, " \"A \""));
}

struct ResetCase {
    const char* entry;
    // Counted from Continue, where the menu opens. It also fixes the frame to look at: for Quit
    // the closing Cross follows three downs and lands in frame 5 + 2 * 3 = 11.
    int downs;
};

// Without a bookmark Load has nothing to open; Save's line comes before the reset's.
TEST_F(PauseMenuRun, SaveLoadAndQuitReturnToAFreshlyScannedList) {
    const ResetCase cases[] = {{"Save", 1}, {"Load", 2}, {"Quit", 3}};
    for (const ResetCase& row : cases) {
        SCOPED_TRACE(row.entry);
        // The Save row leaves a bookmark in this folder, and the Load row after it would find that
        // bookmark and have something to open.
        std::filesystem::remove_all(root.file("saves"));
        std::string padScript = "press cross\npress start\n";
        for (int down = 0; down < row.downs; ++down) {
            padScript += "press down\n";
        }
        padScript += "press cross\n";
        const RunResult result = run(padScript);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        std::vector<std::string> expected = {"Scanning novels/ for novels", "Adding: novels/Story",
                                             "-- Executing Command 1 of 3...", any_ticks};
        // The std::string makes this compare characters; two plain char pointers would be compared
        // by address.
        if (row.entry == std::string("Save")) {
            expected.push_back("Saved the bookmark saves/Story.bookmark");
        }
        expected.insert(expected.end(),
                        {"Resetting...", "Creating new Main Menu...", "Scanning novels/ for novels",
                         "Adding: novels/Story", "Marking update phase for repetition..", "Done!"});
        expectLogLines(result.out, expected);
        // The list is drawn in the frame of the Cross, and does not open the novel again.
        const std::vector<std::string> returned = frame(5 + 2 * row.downs);
        EXPECT_TRUE(holdsLineEndingWith(returned, " \"Story\""));
        EXPECT_FALSE(holdsLine(returned, dimming));
        EXPECT_FALSE(holdsLineEndingWith(returned, " \"A \""));
    }
}

}  // namespace
