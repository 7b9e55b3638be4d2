// Long runs headless: a novel of 20,000 pages read to its end and left through Quit, and novels
// that pile up 10,000 foregrounds or replace their background 10,000 times. A frame of the play
// screen costs about 0.4 ms headless and a bgload of a full-screen PNG about 3 ms, so each run
// takes seconds, not minutes. Peak memory is the run's own (the kernel's ru_maxrss of the
// child), bounded by what the novel must keep.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"
#include "e2e/player_e2e.h"

namespace e2e {
namespace {

std::string repeated(const std::string& line, int times) {
    std::string text;
    text.reserve(line.size() * static_cast<size_t>(times));
    for (int count = 0; count < times; ++count) {
        text += line;
    }
    return text;
}

// Start, then Down three times to Quit, and Cross: back to a freshly scanned list.
const std::string quitThroughThePauseMenu = "press start\npress down\npress down\npress down\npress cross\n";

RunResult playHeadless(const FixtureRoot& root, const std::string& padScript) {
    return runHanashi({"--headless", "--root", root.path(), "--input", "-"}, padScript,
                      std::chrono::seconds(120));
}

// The peak of a run that only opens a one-page novel: the program, its fonts and its screens.
long idlePeakKilobytes() {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story", "text Page\n");
    return playHeadless(root, "press cross\npress cross\n").peakResidentKilobytes;
}

size_t countOf(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

TEST(LongRun, TwentyThousandPagesAreReadToTheEndAndLeftThroughQuit) {
    constexpr int pages = 20000;
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story",
                     repeated("text A page of the long novel, read and kept in the text box.\n", pages));
    const long idle = idlePeakKilobytes();
    const RunResult run = playHeadless(root, repeated("press cross\n", pages + 1) + quitThroughThePauseMenu);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    RecordProperty("peak_kilobytes_over_idle", std::to_string(run.peakResidentKilobytes - idle));
    const std::vector<std::string> log = splitLines(run.out);
    EXPECT_EQ(countOf(log, "-- Executing Command "), static_cast<size_t>(pages));
    EXPECT_TRUE(holdsLine(log, "-- Executing Command 1 of 20000...")) << run.out.substr(0, 500);
    EXPECT_TRUE(holdsLine(log, "-- Executing Command 20000 of 20000..."));
    EXPECT_EQ(countOf(log, "-- Reached the end of the script!"), 1u);
    EXPECT_EQ(countOf(log, "Scanning novels/ for novels"), 2u) << "Quit scans the novels again";
    // The text box keeps every line; anything past a kilobyte a page is a leak.
    EXPECT_LT(run.peakResidentKilobytes - idle, pages * 1L) << "idle " << idle << " KB";
}

TEST(LongRun, TenThousandForegroundsWithoutABackgroundStayWithinTheirCopies) {
    constexpr int pictures = 10000;
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeFile("novels/Story/foreground/dot.png", pngBytes(16, 16, 0x80, 0x80, 0x80));
    root.writeScript("Story", repeated("setimg dot.png 3 3\n", pictures) + "text All placed\n");
    const long idle = idlePeakKilobytes();
    const RunResult run = playHeadless(root, "press cross\npress cross\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    RecordProperty("peak_kilobytes_over_idle", std::to_string(run.peakResidentKilobytes - idle));
    EXPECT_TRUE(holdsLine(splitLines(run.out), "-- Executing Command 10001 of 10001..."));
    // Each copy is 30 x 23 pixels of 4 bytes (factors 1.875 and 17/12); allow it 8 KB with its
    // bookkeeping.
    EXPECT_LT(run.peakResidentKilobytes - idle, pictures * 8L) << "idle " << idle << " KB";
}

TEST(LongRun, ManyBackgroundsReleaseEachOther) {
    // One background and its decoded picture at a time, about 0.8 MB, whatever the count.
    constexpr int bound_kilobytes = 8 * 1024;
    // Four times as many backgrounds as the bound holds of their 5:6:5 copies alone: were each
    // one kept, the run would pass its bound four times over.
    constexpr int background_kilobytes = 480 * 272 * 2 / 1024;
    constexpr int pictures = 4 * bound_kilobytes / background_kilobytes;
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeFile("novels/Story/background/wall.png", pngBytes(480, 272, 0x80, 0x80, 0x80));
    root.writeScript("Story", repeated("bgload wall.png\n", pictures) + "text All loaded\n");
    const long idle = idlePeakKilobytes();
    const RunResult run = playHeadless(root, "press cross\npress cross\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    RecordProperty("peak_kilobytes_over_idle", std::to_string(run.peakResidentKilobytes - idle));
    const std::string last = std::to_string(pictures + 1);
    EXPECT_TRUE(holdsLine(splitLines(run.out), "-- Executing Command " + last + " of " + last + "..."));
    EXPECT_LT(run.peakResidentKilobytes - idle, bound_kilobytes) << "idle " << idle << " KB";
}

// Pages of new 1920 x 1080 backgrounds and 800 x 1000 characters: each picture decoded ahead is
// kept at the size shown, and the pictures of a headless run decode one at a time. Past the
// bound, the look-ahead kept a page's decodes whole (10 MB) or decoded them side by side.
TEST(LongRun, PagesOfNewLargePicturesHoldLittleMoreThanWhatTheyShow) {
    constexpr int pages = 6;
    constexpr long bound_kilobytes = 12 * 1024;
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    std::string script;
    for (int page = 0; page < pages; ++page) {
        const std::string number = std::to_string(page);
        const auto shade = static_cast<uint8_t>(40 * page);
        root.writeFile("novels/Story/background/scene" + number + ".png",
                       pngBytes(1920, 1080, shade, 0x40, 0x80));
        root.writeFile("novels/Story/foreground/left" + number + ".png",
                       pngBytes(800, 1000, 0x80, shade, 0x40));
        root.writeFile("novels/Story/foreground/right" + number + ".png",
                       pngBytes(800, 1000, 0x40, 0x80, shade));
        script += "bgload scene" + number + ".png\nsetimg left" + number + ".png 100 40\nsetimg right" +
                  number + ".png 1000 40\ntext Page " + number + "\n";
    }
    root.writeScript("Story", script);
    const long idle = idlePeakKilobytes();
    const RunResult run = playHeadless(root, repeated("press cross\n", pages + 1));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    RecordProperty("peak_kilobytes_over_idle", std::to_string(run.peakResidentKilobytes - idle));
    const std::string last = std::to_string(4 * pages);
    EXPECT_TRUE(holdsLine(splitLines(run.out), "-- Executing Command " + last + " of " + last + "..."));
    EXPECT_LT(run.peakResidentKilobytes - idle, bound_kilobytes) << "idle " << idle << " KB";
}

}  // namespace
}  // namespace e2e
