// The reader's comforts end to end, from the headless pad script: the earlier text (L, Up),
// auto-advance (Triangle), the hidden text (Square) and the help (Select), each over the play
// screen that stays as it was.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/player_e2e.h"

namespace {

using e2e::holdsLine;
using e2e::readLines;
using e2e::RunResult;
using e2e::StoryRun;

// Plays pad scripts against a novel of four one-letter texts and reads the outcome from the log
// and the trace. The log tells whether the script moved on, since each command run is named there,
// and the trace tells what was on screen. Most tests walk a table of cases, each with a run of its
// own, and look at the frame after the last press. The dimmed page marks an open overlay: texts
// before it in a frame belong to the play screen, texts after it to the overlay.
const std::string dimmed_page = "rect 0 0 480 272 0x80000000";
const std::string auto_mark = "rect 460 2 474 16 0xc0000000";

// The texts a frame draws, in order (the text box draws its newest line first), as the trace
// quotes them.
std::vector<std::string> textsOf(const std::vector<std::string>& frame) {
    std::vector<std::string> texts;
    for (const std::string& line : frame) {
        if (line.starts_with("text ")) {
            const size_t quote = line.find('"');
            // The text lies between the first quote and the line's last character, which must be
            // the closing quote. For the 11 characters of text 5 "A " the quote is at 7, so 11 - 7
            // - 2 = 2 characters are taken: A and its space.
            texts.push_back(line.substr(quote + 1, line.size() - quote - 2));
        }
    }
    return texts;
}

// The texts drawn over the dimmed_page, or nothing when the frame is not dimmed.
std::vector<std::string> textsOverTheDimming(const std::vector<std::string>& frame) {
    // An empty result may also mean a dimmed page without any text, so callers that care test for
    // the dimmed page separately.
    for (size_t index = 0; index < frame.size(); ++index) {
        if (frame[index] == dimmed_page) {
            return textsOf({frame.begin() + static_cast<std::ptrdiff_t>(index), frame.end()});
        }
    }
    return {};
}

// The frame after the last press of a pad script of presses alone: each takes two frames.
int frameAfterPresses(int presses) {
    // Press n is down in frame 2n - 1 and up in frame 2n, so three presses give frame 6, when the
    // last button is already released.
    return 2 * presses;
}

class ComfortRun : public StoryRun {
protected:
    void SetUp() override {
        StoryRun::SetUp();
        // The fourth text is a reserve: tests that read on to C would log its command if a press
        // slipped through to the play screen.
        root.writeScript("Story", "text A\ntext B\ntext C\ntext D\n");
    }
};

struct BacklogCase {
    const char* what;
    std::string presses;  // after the Cross that opens the novel and two that read on to C
    // Must equal the number of lines in presses, as the frame to look at is worked out from it.
    int pressCount;
    bool open;
    std::vector<std::string> shown;  // the texts over the dimmed page
};

TEST_F(ComfortRun, TheEarlierTextOpensAtThePageBeforeAndScrollsPageByPage) {
    // From C, the backlog opens at B, one Up leads to A and the next to a first page without text.
    // That is why the row with three Ups expects an open backlog and no texts; a backlog that
    // closed there would fail on the dimmed page.
    const BacklogCase cases[] = {
        {"L opens at the text before the page shown", "press l\n", 1, true, {"B ", "A "}},
        {"Up (the wheel) opens it too", "press up\n", 1, true, {"B ", "A "}},
        {"Up goes a page back", "press l\npress up\n", 2, true, {"A "}},
        {"Up at the first page stays there", "press l\npress up\npress up\npress up\n", 4, true, {}},
        {"Down goes a page on", "press l\npress up\npress down\n", 3, true, {"B ", "A "}},
        {"Down past the last page closes it", "press l\npress down\n", 2, false, {}},
        {"L closes it", "press l\npress up\npress l\n", 3, false, {}},
        {"Circle closes it", "press l\npress circle\n", 2, false, {}},
    };
    for (const BacklogCase& row : cases) {
        SCOPED_TRACE(row.what);
        const RunResult result = run("press cross\npress cross\npress cross\n" + row.presses);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        // For the first row this is 3 + 1 = 4 presses, so frame 8.
        const std::vector<std::string> shown = frame(frameAfterPresses(3 + row.pressCount));
        EXPECT_EQ(holdsLine(shown, dimmed_page), row.open);
        EXPECT_EQ(textsOverTheDimming(shown), row.shown);
        if (!row.open) {
            // With the backlog closed, the play screen must be back at C, where it was before.
            EXPECT_EQ(textsOf(shown), (std::vector<std::string>{"C ", "B ", "A "}));
        }
        EXPECT_EQ(result.out.find("Command 4 of 4"), std::string::npos) << "the backlog read on";
    }
}

struct AutoCase {
    const char* what;
    std::string padScript;
    std::string settings;  // the --settings file; none when empty
    // Judged by the log: command 2 runs only when the page is turned.
    bool turned;           // the page after A was shown
    bool markShown;        // in the run's last frame
};

// The waits of 60 and 70 frames stand on either side of the 66 a page takes. The two frames of the
// Triangle press count as well, but 60 + 2 is still short of 66, so changing a wait or the text
// means redoing this sum.
TEST_F(ComfortRun, AutoAdvanceTurnsAPageOnceItsTextHasBeenRead) {
    const AutoCase cases[] = {
        {"off, nothing turns", "press cross\nwait 200\n", "", false, false},
        // A second and 50 ms for each of the two bytes of "A ": 66 frames.
        {"on, the default reading time", "press cross\npress triangle\nwait 70\n", "", true, true},
        {"on, a page is read for its reading time first", "press cross\npress triangle\nwait 60\n", "", false,
         true},
        {"on, a longer reading time from the settings", "press cross\npress triangle\nwait 70\n",
         "auto_reading_time=1000\n", false, true},
        {"on and off again", "press cross\npress triangle\npress triangle\nwait 200\n", "", false, false},
        {"hidden text holds the page", "press cross\npress triangle\npress square\nwait 200\n", "", false,
         false},
    };
    for (const AutoCase& row : cases) {
        SCOPED_TRACE(row.what);
        std::vector<std::string> arguments;
        // Without a settings text the option is left off altogether, so a file written by an
        // earlier row plays no part.
        if (!row.settings.empty()) {
            root.writeFile("settings", row.settings);
            arguments = {"--settings", root.file("settings")};
        }
        const RunResult result = run(row.padScript, arguments);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.out.find("Command 2 of 4") != std::string::npos, row.turned) << result.out;
        const std::vector<std::string> trace = readLines(root.file("t.txt"));
        // Frames are numbered from 1 and each opens with a line of its own, so counting those
        // lines gives the number of the last one, whatever the length of the pad script.
        const std::vector<std::string> last = frame(static_cast<int>(std::count_if(
            trace.begin(), trace.end(), [](const std::string& line) { return line.starts_with("frame "); })));
        EXPECT_EQ(holdsLine(last, auto_mark), row.markShown);
    }
}

TEST_F(ComfortRun, AutoAdvanceStopsAtTheEndOfTheScript) {
    // At about 66 frames a page, D is reached after some 200 frames. The rest of the 600 leaves
    // time for several more turns, any of which would log the end of the script.
    const RunResult result = run("press cross\npress triangle\nwait 600\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("Command 4 of 4"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("-- Reached the end of the script!"), std::string::npos) << result.out;
}

// Of the two Crosses after Square, the first only brings A back and the second reads on to B, so
// the log names command 2 once. The frames looked at are 4, 6 and 8.
TEST_F(ComfortRun, SquareHidesTheTextUntilTheNextPressWhichDoesNothingElse) {
    const RunResult result = run("press cross\npress square\npress cross\npress cross\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(textsOf(frame(frameAfterPresses(2))), std::vector<std::string>{});
    EXPECT_EQ(textsOf(frame(frameAfterPresses(3))), std::vector<std::string>{"A "});
    EXPECT_EQ(textsOf(frame(frameAfterPresses(4))), (std::vector<std::string>{"B ", "A "}));
    expectLogLines(result.out,
                   {"Scanning novels/ for novels", "Adding: novels/Story", "-- Executing Command 1 of 4...",
                    any_ticks, "-- Executing Command 2 of 4...", any_ticks});
}

struct HelpCase {
    const char* what;
    std::string closing;
};

// Each closing button has a use of its own on the play screen: Select opens the help, Cross reads
// on, Start opens the pause menu. None of these may happen as the help closes. The pause menu dims
// the page with the same rectangle, so one check covers both it and the help.
TEST_F(ComfortRun, SelectShowsTheButtonsUntilAnyPress) {
    const HelpCase cases[] = {
        {"Select", "press select\n"}, {"Cross", "press cross\n"}, {"Start", "press start\n"}};
    for (const HelpCase& row : cases) {
        SCOPED_TRACE(row.what);
        const RunResult result = run("press cross\npress select\n" + row.closing);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        const std::vector<std::string> help = textsOverTheDimming(frame(frameAfterPresses(2)));
        // Compares whole texts, so the button and its explanation must be drawn as separate texts
        // with exactly these words.
        EXPECT_NE(std::find(help.begin(), help.end(), "Triangle"), help.end());
        EXPECT_NE(std::find(help.begin(), help.end(), "hide the text"), help.end());
        const std::vector<std::string> closed = frame(frameAfterPresses(3));
        EXPECT_FALSE(holdsLine(closed, dimmed_page)) << "the press that closes the help opens nothing";
        EXPECT_EQ(textsOf(closed), std::vector<std::string>{"A "});
        EXPECT_EQ(result.out.find("Command 2 of 4"), std::string::npos) << result.out;
    }
}

struct SettingsCase {
    const char* what;
    // Held as a string because one row contains zero bytes. That row gives its length of 10;
    // without it the text would end at the first zero, after 8 bytes.
    std::string bytes;
    // Decides whether the log line is expected; an empty file counts as sound.
    bool damaged;
};

TEST_F(ComfortRun, ADamagedSettingsFileGivesTheDefaultsAndOneLogLine) {
    const SettingsCase cases[] = {
        {"known keys", "scale=3\nfullscreen=true\nauto_reading_time=10\nskip_all=true\n", false},
        {"an empty file", "", false},
        {"an unknown key", "volume=3\n", true},
        {"a value out of range", "auto_reading_time=-5\n", true},
        {"a line without a value", "scale\n", true},
        {"bytes that are no text", std::string("\x89PNG\r\n\x1a\n\0\0", 10), true},
    };
    for (const SettingsCase& row : cases) {
        SCOPED_TRACE(row.what);
        root.writeFile("settings", row.bytes);
        const RunResult result = run("press cross\n", {"--settings", root.file("settings")});
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        const std::string line =
            "Settings: " + root.file("settings") +
            " cannot be used (not key=value lines of the known settings); using the defaults";
        const std::vector<std::string> log = splitLines(result.out);
        // Counts whole lines, so a damaged file must be reported once, not once for each bad line,
        // and a sound one not at all.
        EXPECT_EQ(std::count(log.begin(), log.end(), line), row.damaged ? 1 : 0) << result.out;
        // Whatever the file holds, the novel still opens at its first text.
        EXPECT_EQ(textsOf(frame(1)), std::vector<std::string>{"A "});
    }
}

// The name is passed but no such file is written: unlike a damaged file, an absent one is no cause
// for a message.
TEST_F(ComfortRun, AMissingSettingsFileSaysNothing) {
    const RunResult result = run("press cross\n", {"--settings", root.file("none")});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out.find("Settings:"), std::string::npos) << result.out;
}

// A run without a window reads no settings file of the reader's unless --settings names it, so
// that it draws the same on every machine: a damaged one says nothing, a slow reading time is
// not used.
TEST_F(ComfortRun, AHeadlessRunLeavesTheReadersSettingsAlone) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {{"a slow reading time", "auto_reading_time=10000\n"},
                          {"a damaged file", "volume=3\n"}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // XDG_CONFIG_HOME is pointed at config further down, which makes this the reader's own
        // settings file for the run.
        root.writeFile("config/hanashi/settings", row.bytes);
        e2e::RunControl control;
        // Long enough for one turn at the default reading time of 66 frames, but not at the slow
        // one in the first row.
        control.standardInput = "press cross\npress triangle\nwait 70\n";
        const e2e::ProgramStart program = e2e::builtProgram();
        // The program is started through env, which sets the variable for it alone and leaves the
        // test's own environment as it is.
        control.start.file = "/usr/bin/env";
        control.start.words = {"env", "XDG_CONFIG_HOME=" + root.file("config"), program.file};
        // Skips the program's argument 0, since env takes the program from the word before and
        // supplies that argument itself. The list must hold at least that one word, or begin() + 1
        // would lie past its end.
        control.start.words.insert(control.start.words.end(), program.words.begin() + 1, program.words.end());
        const RunResult result =
            e2e::runWithControl({"--headless", "--root", root.path(), "--input", "-"}, control);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.out.find("Settings:"), std::string::npos) << result.out;
        // The page having turned shows that the slow reading time was not used; the missing
        // message above shows the same for the damaged file.
        EXPECT_NE(result.out.find("Command 2 of 4"), std::string::npos) << result.out;
    }
}

}  // namespace
