// The headless back end end to end: frames, trace, screenshots, the pad script and its end.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"

namespace {

using e2e::FixtureRoot;
using e2e::runHanashi;
using e2e::RunResult;

// Colour words hold red in the low byte, so this is an opaque dark red (0x80). The tests look for
// it in the trace and, through asShownOnScreen, in the screenshots.
constexpr const char* clear_line = "clear 0xff000080";

// Keeps the header lines of a trace in order, so the size of the result is the number of frames
// traced. A header with a suffix such as "skipped" is kept whole, and a missing trace file gives
// an empty list.
std::vector<std::string> frameLines(const std::vector<std::string>& trace) {
    std::vector<std::string> frames;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(frames),
                 [](const std::string& line) { return line.rfind("frame ", 0) == 0; });
    return frames;
}

TEST(HeadlessRun, ThreeFramesOfAnEmptyLibraryAreTracedAndShotAsTheScreenSize) {
    FixtureRoot root;
    RunResult run = runHanashi({"--headless", "--root", root.path(), "--frames", "3", "--trace",
                                root.file("t.txt"), "--screenshot", "last:" + root.file("s.png")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    std::vector<std::string> trace = e2e::readLines(root.file("t.txt"));
    // Comparing the whole list checks the count, the numbering from 1 and the order, and that no
    // header carries a "skipped" suffix.
    EXPECT_EQ(frameLines(trace), (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
    for (int frame = 1; frame <= 3; ++frame) {
        std::vector<std::string> lines = e2e::traceOfFrame(trace, frame);
        // Element 0 is the frame's own header, so a second line has to exist before lines[1] is
        // read.
        ASSERT_GE(lines.size(), 2u) << "frame " << frame;
        EXPECT_EQ(lines[1], clear_line) << "frame " << frame;
    }
    e2e::Picture shot = e2e::readPicture(root.file("s.png"));
    // The size is asserted first because the far corner read below, (479, 271), exists only in a
    // picture of at least 480 x 272.
    ASSERT_EQ(shot.width, 480);
    ASSERT_EQ(shot.height, 272);
    // The screen's 5:6:5 format changes the colour: red 0x80 becomes 16 in five bits, and widening
    // gives 16 << 3 | 16 >> 2 = 132. The pixel is therefore 0xff000084, not the word in the trace.
    EXPECT_EQ(shot.colourAt(0, 0), e2e::asShownOnScreen(0xff000080));
    EXPECT_EQ(shot.colourAt(479, 271), e2e::asShownOnScreen(0xff000080));
}

TEST(HeadlessRun, ARunWithoutInputDrawsOneFrame) {
    FixtureRoot root;
    // Neither --frames nor --input sets a length here, so the run falls back to a single frame.
    RunResult run = runHanashi({"--headless", "--root", root.path(), "--trace", root.file("t.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(frameLines(e2e::readLines(root.file("t.txt"))), std::vector<std::string>{"frame 1"});
}

TEST(HeadlessRun, TheRunEndsOneFrameAfterTheLastStepOfItsInput) {
    FixtureRoot root;
    RunResult run =
        runHanashi({"--headless", "--root", root.path(), "--input", "-", "--trace", root.file("t.txt")},
                   "wait 2\npress cross\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // wait 2 and press (two frames) are four frames; the fifth is the one after the last step.
    EXPECT_EQ(frameLines(e2e::readLines(root.file("t.txt"))).size(), 5u);
}

TEST(HeadlessRun, HomeEndsTheRunAtItsFrameWithSuccess) {
    FixtureRoot root;
    // The wait takes frames 1 and 2, so home acts on frame 3. The long wait after it would carry
    // the trace well past frame 3 if home did not end the run.
    root.writeFile("pad.txt", "wait 2\nhome\nwait 50\n");
    RunResult run = runHanashi({"--headless", "--root", root.path(), "--input", root.file("pad.txt"),
                                "--trace", root.file("t.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(frameLines(e2e::readLines(root.file("t.txt"))).back(), "frame 3");
}

TEST(HeadlessRun, FramesOutlastTheInput) {
    FixtureRoot root;
    // The press takes two frames, so the input alone would end the run at frame 3. The larger
    // --frames value decides instead.
    RunResult run = runHanashi(
        {"--headless", "--root", root.path(), "--input", "-", "--frames", "6", "--trace", root.file("t.txt")},
        "press cross\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(frameLines(e2e::readLines(root.file("t.txt"))).size(), 6u);
}

TEST(HeadlessRun, ABadPadScriptLineStopsTheRunBeforeTheFirstFrame) {
    FixtureRoot root;
    // Comment and blank lines count towards the reported number: "jump 4" is the script's fourth
    // line. The valid wait before it must not draw anything, so the script has to be checked as a
    // whole before it is played.
    RunResult run =
        runHanashi({"--headless", "--root", root.path(), "--input", "-", "--trace", root.file("t.txt")},
                   "# start\nwait 3\n\njump 4\n");
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("line 4"), std::string::npos) << run.err;
    EXPECT_TRUE(frameLines(e2e::readLines(root.file("t.txt"))).empty());
}

TEST(HeadlessRun, AScreenshotOfANumberedFrameIsWritten) {
    FixtureRoot root;
    RunResult run = runHanashi(
        {"--headless", "--root", root.path(), "--frames", "4", "--screenshot", "2:" + root.file("two.png")});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    e2e::Picture shot = e2e::readPicture(root.file("two.png"));
    ASSERT_EQ(shot.width, 480);
    ASSERT_EQ(shot.height, 272);
    EXPECT_EQ(shot.colourAt(0, 0), e2e::asShownOnScreen(0xff000080));
}

TEST(HeadlessRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    FixtureRoot root;
    // FixtureRoot::file only builds a path and makes no folders, so the picture's folder does not
    // exist. A failed screenshot gives status 1, while the tests for bad arguments and unusable
    // inputs expect 2.
    RunResult run = runHanashi(
        {"--headless", "--root", root.path(), "--screenshot", "last:" + root.file("no-such-folder/s.png")});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("no-such-folder/s.png"), std::string::npos) << run.err;
}

TEST(HeadlessRun, AScreenshotOfAFrameNeverReachedFailsTheRun) {
    FixtureRoot root;
    // The run stops after frame 2, so the picture asked for at frame 5 can never be taken. The
    // message must name that frame.
    RunResult run = runHanashi(
        {"--headless", "--root", root.path(), "--frames", "2", "--screenshot", "5:" + root.file("five.png")});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("frame 5"), std::string::npos) << run.err;
}

TEST(HeadlessRun, AMissingRootFolderIsReported) {
    FixtureRoot root;
    RunResult run = runHanashi({"--headless", "--root", root.file("absent")});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("absent"), std::string::npos) << run.err;
}

TEST(HeadlessRun, ABadCommandLineExitsWithTwoAndTheUsage) {
    // Zero is below the smallest frame count accepted. The message must name the option at fault
    // as well as print the usage.
    RunResult run = runHanashi({"--frames", "0", "--headless"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("--frames"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: hanashi"), std::string::npos) << run.err;
}

}  // namespace

namespace {

// What --version names after the project's version: the commit as git's twelve-digit short
// name, maybe marked as changed, or that the tree was no checkout.
bool namesTheBuild(std::string_view described) {
    constexpr std::string_view outside = "not built from a git checkout";
    constexpr std::string_view commit = "commit ";
    constexpr std::string_view changed = ", with local changes";
    constexpr size_t digits = 12;
    if (described == outside) {
        return true;
    }
    // The length check keeps both substr calls below in range, since substr throws when its start
    // lies past the end. The shortest text accepted is 7 + 12 = 19 characters.
    if (!described.starts_with(commit) || described.size() < commit.size() + digits) {
        return false;
    }
    std::string_view hash = described.substr(commit.size(), digits);
    std::string_view rest = described.substr(commit.size() + digits);
    // Only lower-case hexadecimal digits pass. A longer hash fails too, because its thirteenth
    // digit stays in rest, which must be empty or exactly the suffix for changes.
    return hash.find_first_not_of("0123456789abcdef") == std::string_view::npos &&
           (rest.empty() || rest == changed);
}

TEST(CommandLine, VersionAndHelpGoToStandardOutput) {
    RunResult version = e2e::runHanashi({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    // The literals are joined by the compiler, so HANASHI_VERSION has to be defined as a quoted
    // string.
    const std::string prefix = "hanashi " HANASHI_VERSION " (";
    ASSERT_TRUE(version.out.starts_with(prefix) && version.out.ends_with(")\n")) << version.out;
    // The 2 taken off is the closing ")\n", which the assertion above has established, leaving
    // just the text between the parentheses.
    EXPECT_TRUE(namesTheBuild(
        std::string_view(version.out).substr(prefix.size(), version.out.size() - prefix.size() - 2)))
        << version.out;
    RunResult help = e2e::runHanashi({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.out.rfind("usage: hanashi", 0), 0u) << help.out;
    // Help that was asked for goes to standard output alone, whereas a bad command line prints the
    // usage on standard error.
    EXPECT_TRUE(help.err.empty()) << help.err;
}

}  // namespace

namespace {

// One row of the table below. The name only labels failures, and the reason must follow the path
// directly in the message.
struct UnreadablePadScript {
    const char* name;
    std::string input;  // relative to the fixture root, or absolute
    const char* reason;
};

// Each stops the run before its first frame, with status 2 and the reason on standard error.
TEST(HeadlessRun, APadScriptThatCannotBeReadIsReported) {
    FixtureRoot root;
    std::filesystem::create_directories(root.file("a folder"));
    const UnreadablePadScript cases[] = {
        {"missing file", "absent.txt", "(no such file)"},
        {"folder", "a folder", "(a folder, not a file)"},
        {"endless device", "/dev/zero", "(larger than 64 MiB)"},
    };
    for (const UnreadablePadScript& row : cases) {
        // Joining an absolute path to the root yields the absolute path itself, so "/dev/zero"
        // stays as it is while the other rows land inside the fixture. That device never ends, so
        // only a size limit lets the read finish.
        RunResult run = runHanashi({"--headless", "--root", root.path(), "--input", root.file(row.input)});
        EXPECT_EQ(run.exitStatus, 2) << row.name;
        EXPECT_NE(run.err.find("cannot read the pad script " + root.file(row.input) + " " + row.reason),
                  std::string::npos)
            << row.name << ": " << run.err;
        // Nothing may reach the log, which shows that the script is read before the program starts
        // logging.
        EXPECT_EQ(run.out, "") << row.name;
    }
}

TEST(HeadlessRun, ATraceFileThatCannotBeOpenedIsReported) {
    FixtureRoot root;
    // The folder "absent" is never made, so the file cannot be created in it. Unlike a screenshot
    // that cannot be written, this gives status 2.
    RunResult run = runHanashi({"--headless", "--root", root.path(), "--trace", root.file("absent/t.txt")});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("cannot write the trace file"), std::string::npos) << run.err;
}

TEST(HeadlessRun, TheLogIsTheSameWithOrWithoutTraceAndScreenshots) {
    FixtureRoot root;
    root.writeInfo("demo", "title=Demo\n");
    // Both runs use the same root, so paths and novels in their logs agree and only the observing
    // options differ.
    RunResult plain = runHanashi({"--headless", "--root", root.path()});
    RunResult observed = runHanashi({"--headless", "--root", root.path(), "--trace", root.file("t.txt"),
                                     "--screenshot", "last:" + root.file("s.png")});
    ASSERT_EQ(plain.exitStatus, 0) << plain.err;
    ASSERT_EQ(observed.exitStatus, 0) << observed.err;
    EXPECT_EQ(plain.out, observed.out);
    // Without this check, two empty logs would also count as equal.
    EXPECT_NE(plain.out.find("Adding: novels/demo"), std::string::npos) << plain.out;
}

}  // namespace

namespace {

// The selection screen shows the clear colour in its corner; the play screen covers it in black.
TEST(HeadlessRun, ANumberedScreenshotHoldsItsFrameAndLastHoldsTheLast) {
    FixtureRoot root;
    root.writeInfo("demo", "title=Demo\n");
    root.writeScript("demo", "text Hello\n");
    // The wait takes frame 1, the press frames 2 and 3, and the run ends on frame 4. The first
    // picture is thus taken before the press opens the novel, and the last one after it.
    RunResult run = runHanashi({"--headless", "--root", root.path(), "--input", "-", "--screenshot",
                                "1:" + root.file("one.png"), "--screenshot", "last:" + root.file("last.png")},
                               "wait 1\npress cross\n");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(e2e::readPicture(root.file("one.png")).colourAt(0, 0), e2e::asShownOnScreen(0xff000080));
    // Black survives the 5:6:5 conversion unchanged, so it cannot be confused with the clear
    // colour's 0xff000084.
    EXPECT_EQ(e2e::readPicture(root.file("last.png")).colourAt(0, 0), e2e::asShownOnScreen(0xff000000));
}

}  // namespace
