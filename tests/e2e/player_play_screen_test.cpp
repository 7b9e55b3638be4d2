// The play screen end to end: opening a novel, advancing with Cross, and its pictures on screen.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/player_e2e.h"
#include "platform/decode/png_writer.h"

namespace {

using e2e::holdsLine;
using e2e::holdsLineEndingWith;
using e2e::RunResult;
using e2e::StoryRun;

// Opens the novel from the list with a first Cross and checks what each later press logs and
// draws. The log lists start with the lines of the novel scan, which withStartLog puts in front of
// the lines a test names. Scripts are written before the run, and the trace, and in one test a
// screenshot, are read after it. The first Cross both opens the novel and runs its script as far
// as the first text, so frame 1 already shows the result.
std::vector<std::string> withStartLog(std::vector<std::string> lines) {
    lines.insert(lines.begin(), e2e::start_log.begin(), e2e::start_log.end());
    return lines;
}

using PlayScreenRun = StoryRun;

TEST_F(PlayScreenRun, CrossOnTheListOpensThePlayScreenInTheSameFrameWithoutAdvancingTwice) {
    root.writeScript("Story", "text Hello\ntext World\n");
    const RunResult result = run("press cross\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    expectLogLines(result.out, withStartLog({"-- Executing Command 1 of 2...", any_ticks}));

    // Frame 1 is the press and frame 2 its release, so looking at both catches a press that is
    // acted on twice.
    const std::vector<std::string> first = frame(1);
    EXPECT_TRUE(holdsLine(first, "rect 0 0 480 272 0xff000000"));
    EXPECT_TRUE(holdsLineEndingWith(first, " \"Hello \"")) << "the first text is on screen in frame 1";
    EXPECT_FALSE(holdsLineEndingWith(first, " \"Story\"")) << "the list beneath is not drawn";
    EXPECT_FALSE(holdsLineEndingWith(frame(2), " \"World \""));
}

// The script still has C to show, so a held button that repeated would log a third command.
TEST_F(PlayScreenRun, HoldingCrossAdvancesOnce) {
    root.writeScript("Story", "text A\ntext B\ntext C\n");
    const RunResult result = run("press cross\nhold cross 90\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    expectLogLines(result.out, withStartLog({"-- Executing Command 1 of 3...", any_ticks,
                                             "-- Executing Command 2 of 3...", any_ticks}));
}

TEST_F(PlayScreenRun, EveryCrossAfterTheEndLogsOnlyTheEnd) {
    root.writeScript("Story", "text A\n");
    const RunResult result = run("press cross\npress cross\npress cross\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    expectLogLines(result.out,
                   withStartLog({"-- Executing Command 1 of 1...", any_ticks,
                                 "-- Reached the end of the script!", "-- Reached the end of the script!"}));
}

TEST_F(PlayScreenRun, PicturesAreScaledOntoTheScreenUnderTheText) {
    const std::vector<uint16_t> green(256 * 192, 0x07E0);
    const std::vector<uint16_t> blue(100 * 60, 0x001F);
    const std::string story = root.novelFolder("Story");
    std::filesystem::create_directories(story + "/background");
    std::filesystem::create_directories(story + "/foreground");
    ASSERT_TRUE(write_png_file(story + "/background/bg.png", green.data(), 256, 192));
    ASSERT_TRUE(write_png_file(story + "/foreground/fg.png", blue.data(), 100, 60));
    // The missing picture stands before the text on purpose: the text still has to appear, which
    // shows that the script runs on past a picture it cannot load.
    root.writeScript("Story", "bgload bg.png\nsetimg fg.png 10 12\nsetimg missing.png 0 0\ntext Hello\n");
    const RunResult result = run("press cross\n", {"--screenshot", "1:" + root.file("s.png")});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("Couldn't load picture: novels/Story/foreground/missing.png (no such file)\n"),
              std::string::npos)
        << result.out;

    const std::vector<std::string> first = frame(1);
    // Guards the indexing below, which would read past the end of a shorter trace.
    ASSERT_GE(first.size(), 6u);
    EXPECT_EQ(first[3], "image 0 0 480 272");
    // Novel coordinates are for a 256 x 192 screen and grow by 480/256 across and 272/192 down.
    // The left edge 10 becomes 18.75 and the right edge 110 becomes 206.25; cut to 18 and 206 they
    // are 188 apart. Down, 12 becomes 17 and 72 becomes 102, 85 apart.
    EXPECT_EQ(first[4], "image 18 17 188 85");
    // Coming straight after the foreground, the text is drawn on top of it, and the missing
    // picture has left no entry between them.
    EXPECT_TRUE(first[5].starts_with("text 10 243 ")) << first[5];

    const e2e::Picture shot = e2e::readPicture(root.file("s.png"));
    ASSERT_EQ(shot.width, 480);
    // Colours here hold blue above green above red, so 0xFFFF0000 is the blue of the foreground.
    EXPECT_EQ(shot.colourAt(18, 17), e2e::asShownOnScreen(0xFFFF0000));
    // The last pixel the foreground covers: 18 + 188 - 1 = 205 and 17 + 85 - 1 = 101. One column
    // further right the green background shows again.
    EXPECT_EQ(shot.colourAt(205, 101), e2e::asShownOnScreen(0xFFFF0000));
    EXPECT_EQ(shot.colourAt(206, 101), e2e::asShownOnScreen(0xFF00FF00));
    EXPECT_EQ(shot.colourAt(479, 100), e2e::asShownOnScreen(0xFF00FF00));
}

}  // namespace
