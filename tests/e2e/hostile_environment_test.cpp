// A hostile environment around the player: standard descriptors closed or full, a disk that
// takes no more, signals. Nothing lands where it should not, nothing older is destroyed, no
// part of a file is left, and the exit status tells what happened.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"
#include "e2e/hostile_pictures.h"
#include "e2e/player_e2e.h"
#include "e2e/unprivileged_run.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Once `ready` holds of a run's standard output so far, the test sends each signal in turn,
// `pause` apart.
struct Interruption {
    std::function<bool(const std::string& output)> ready;
    std::vector<int> signals;
    std::chrono::milliseconds pause = 0ms;
};

Interruption onceLogged(const std::string& line, std::vector<int> signals) {
    return {[line](const std::string& output) { return output.find(line + "\n") != std::string::npos; },
            std::move(signals)};
}

// A run given the standard input, its other settings as the test sets them.
RunControl withInput(std::string standardInput) {
    RunControl control;
    control.standardInput = std::move(standardInput);
    return control;
}

// A disk that takes no more than a few bytes of a file, as a full one does.
RunControl onAFullDisk(std::string standardInput) {
    RunControl control = withInput(std::move(standardInput));
    control.start = builtProgramWithSmallFiles(64);
    return control;
}

// Runs this build's hanashi with the arguments as the control says, sending the interruption's
// signals once it is ready for them.
RunResult runInEnvironment(const std::vector<std::string>& arguments, RunControl control,
                           const Interruption& interruption = {}) {
    if (!interruption.signals.empty()) {
        auto sent = std::make_shared<std::size_t>(0);
        control.whileRunning = [interruption, sent](pid_t child, const std::string& output) {
            if (*sent < interruption.signals.size() && interruption.ready(output)) {
                if (*sent > 0) {
                    std::this_thread::sleep_for(interruption.pause);
                }
                kill(child, interruption.signals[(*sent)++]);
            }
        };
    }
    return runWithControl(arguments, control);
}

// The names in a folder that its test did not put there: temporary files left behind.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HostileEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        root.writeInfo("Story", "title=Story\n");
        root.writeScript("Story", "text Still here\n");
        std::filesystem::create_directories(root.file("out"));
    }

    std::vector<std::string> headless(std::vector<std::string> more) const {
        std::vector<std::string> arguments{"--headless", "--root", root.path()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    FixtureRoot root;
};

// Without its standard output at start, the program opens /dev/null in its place: the trace,
// opened next, does not take descriptor 1 and receive the log.
TEST_F(HostileEnvironment, AClosedStandardOutputDoesNotPassTheLogToTheTrace) {
    RunControl control = withInput("press cross\n");
    control.closedInChild = {STDOUT_FILENO};
    const RunResult run =
        runInEnvironment(headless({"--input", "-", "--trace", root.file("out/t.txt")}), control);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> trace = readLines(root.file("out/t.txt"));
    EXPECT_TRUE(holdsLine(trace, "frame 1"));
    EXPECT_FALSE(holdsLine(trace, "Scanning novels/ for novels"));
    EXPECT_FALSE(holdsLine(trace, "Adding: novels/Story"));
}

TEST_F(HostileEnvironment, AClosedStandardInputIsNoPadScript) {
    RunControl control;
    control.closedInChild = {STDIN_FILENO};
    const RunResult run = runInEnvironment(headless({"--input", "-"}), control);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("cannot read the pad script from standard input, which is closed"),
              std::string::npos)
        << run.err;
}

TEST_F(HostileEnvironment, ALogThatCannotBeWrittenFailsTheRun) {
    RunControl control;
    control.writingInChild = {{STDOUT_FILENO, "/dev/full"}};
    const RunResult run = runInEnvironment(headless({}), control);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("cannot write the log to standard output"), std::string::npos) << run.err;
}

TEST_F(HostileEnvironment, AFullDiskKeepsTheOlderScreenshotAndTraceAndLeavesNoPart) {
    const std::string older = "an older file of the same name\n";
    root.writeFile("out/shot.png", older);
    root.writeFile("out/t.txt", older);
    const RunResult run =
        runInEnvironment(headless({"--input", "-", "--screenshot", "1:" + root.file("out/shot.png"),
                                   "--trace", root.file("out/t.txt")}),
                         onAFullDisk("press cross\n"));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("cannot write the screenshot " + root.file("out/shot.png") + " (File too large)"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("cannot write the trace file " + root.file("out/t.txt") + " (File too large)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(fileText(root.file("out/shot.png")), older);
    EXPECT_EQ(fileText(root.file("out/t.txt")), older);
    EXPECT_EQ(namesIn(root.file("out")), (std::vector<std::string>{"shot.png", "t.txt"}));
}

// A device that takes nothing: each message names the system's reason.
TEST_F(HostileEnvironment, AFullDeviceGivesTheReasonOfEachWriteThatFailed) {
    const RunResult run =
        runInEnvironment(headless({"--input", "-", "--screenshot", "1:/dev/full", "--trace", "/dev/full"}),
                         withInput("press cross\n"));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("hanashi: cannot write the screenshot /dev/full (No space left on device)\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("hanashi: cannot write the trace file /dev/full (No space left on device)\n"),
              std::string::npos)
        << run.err;
}

// This build's hanashi started by a shell that first runs `redirections` around it.
ProgramStart builtProgramInShell(const std::string& script) {
    const ProgramStart start = builtProgram();
    std::vector<std::string> words = {"-c", script, "bash", start.file};
    words.insert(words.end(), start.words.begin() + 1, start.words.end());
    return hostProgram("/bin/bash", words);
}

struct PipedOutput {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void(const std::string& piped, const FixtureRoot& root)> check;
};

class OutputOntoAPipe : public ::testing::TestWithParam<PipedOutput> {};

// /dev/fd/3 links to "pipe:[N]", which no path resolves: the output is written in place, onto the
// pipe, and the test reads it from the other end.
TEST_P(OutputOntoAPipe, IsWrittenInPlace) {
    const PipedOutput& test = GetParam();
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story", "text Still here\n");
    RunControl control = withInput("press cross\n");
    control.start = builtProgramInShell("exec \"$@\" 3>&1 1>&2");
    std::vector<std::string> arguments{"--headless", "--root", root.path(), "--input", "-"};
    arguments.insert(arguments.end(), test.arguments.begin(), test.arguments.end());
    const RunResult run = runInEnvironment(arguments, control);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err.find("cannot write"), std::string::npos) << run.err;
    test.check(run.out, root);
    // Nothing but the novels and the pages seen, which the reader's saves folder keeps.
    EXPECT_EQ(namesIn(root.path()), (std::vector<std::string>{"novels", "saves"}));
}

const PipedOutput piped_outputs[] = {
    {"LastScreenshot",
     {"--screenshot", "last:/dev/fd/3"},
     [](const std::string& piped, const FixtureRoot& root) {
         ASSERT_FALSE(piped.empty());
         root.writeFile("piped.png", piped);
         EXPECT_EQ(readPicture(root.file("piped.png")).width, 480);
         std::filesystem::remove(root.file("piped.png"));
     }},
    {"Trace",
     {"--trace", "/dev/fd/3"},
     [](const std::string& piped, const FixtureRoot&) {
         ASSERT_FALSE(piped.empty());
         EXPECT_TRUE(holdsLine(splitLines(piped), "frame 1"));
         EXPECT_EQ(piped.back(), '\n');
     }},
};

INSTANTIATE_TEST_SUITE_P(, OutputOntoAPipe, ::testing::ValuesIn(piped_outputs),
                         [](const ::testing::TestParamInfo<PipedOutput>& info) { return info.param.name; });

struct ClosedReader {
    const char* name;
    std::string shellScript;  // runs hanashi ("$@") into `head`, and exits with hanashi's status
    std::string novelScript;
    std::string padScript;
};

class ReaderThatGoesAway : public ::testing::TestWithParam<ClosedReader> {};

// `... | head -1`: the next write raises SIGPIPE, which ends the run as a closed output does: the
// last screenshot is still written, nothing is left under a temporary name, and the status says
// which signal it was.
TEST_P(ReaderThatGoesAway, EndsTheRunAsAClosedOutputAndTheLastScreenshotIsWritten) {
    const ClosedReader& test = GetParam();
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeScript("Story", test.novelScript);
    std::filesystem::create_directories(root.file("out"));
    RunControl control = withInput(test.padScript);
    control.start = builtProgramInShell(test.shellScript);
    const RunResult run = runInEnvironment({"--headless", "--root", root.path(), "--input", "-",
                                            "--screenshot", "last:" + root.file("out/last.png")},
                                           control);
    EXPECT_EQ(run.exitStatus, 128 + SIGPIPE) << run.err;
    EXPECT_EQ(readPicture(root.file("out/last.png")).width, 480);
    EXPECT_EQ(namesIn(root.file("out")), (std::vector<std::string>{"last.png"}));
}

std::string manyTextLines(int count) {
    std::string text;
    for (int line = 0; line < count; ++line) {
        text += "text Line " + std::to_string(line) + "\n";
    }
    return text;
}

std::string manyPresses(int count) {
    std::string text;
    for (int press = 0; press < count; ++press) {
        text += "press cross\n";
    }
    return text + "wait 100000000\n";
}

// The trace writes every frame. The log's 3000 commands write more than a pipe holds, and head
// takes the lines of some hundred of them first, so that frames have been shown when it goes.
const ClosedReader closed_readers[] = {
    {"OfTheTrace", "\"$@\" --trace /dev/fd/3 3>&1 1>/dev/null | head -n 1; exit \"${PIPESTATUS[0]}\"",
     "text Still here\n", "press cross\nwait 100000000\n"},
    {"OfTheLog", "\"$@\" | head -c 20000 >/dev/null; exit \"${PIPESTATUS[0]}\"", manyTextLines(3000),
     manyPresses(3001)},
};

INSTANTIATE_TEST_SUITE_P(, ReaderThatGoesAway, ::testing::ValuesIn(closed_readers),
                         [](const ::testing::TestParamInfo<ClosedReader>& info) { return info.param.name; });

// A file the user may write in a folder the user may not: no temporary file can be made beside
// it, so it is written in place, and the log says it was not written atomically.
TEST_F(HostileEnvironment, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
    const std::optional<ProgramStart> start = builtProgramAsUnprivilegedUser();
    if (!start) {
        GTEST_SKIP() << "running as root without setpriv, which would drop to a user whom permissions stop";
    }
    root.writeFile("out/shot.png", "older\n");
    root.writeFile("out/t.txt", "older\n");
    root.writeFile("out/kept.png", "older\n");
    handToTheRunsUser(root, {root.file("out/shot.png"), root.file("out/t.txt")});
    std::filesystem::permissions(root.file("out/kept.png"), std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::group_read |
                                                                std::filesystem::perms::others_read);
    std::filesystem::permissions(root.file("out"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    RunControl control = withInput("press cross\n");
    control.start = *start;
    const RunResult run = runInEnvironment(
        headless({"--input", "-", "--screenshot", "last:" + root.file("out/shot.png"), "--trace",
                  root.file("out/t.txt"), "--screenshot", "last:" + root.file("out/new.png"), "--screenshot",
                  "last:" + root.file("out/kept.png")}),
        control);
    std::filesystem::permissions(root.file("out"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const std::vector<std::string> log = splitLines(run.out);
    for (const char* name : {"out/shot.png", "out/t.txt"}) {
        EXPECT_EQ(
            std::count(
                log.begin(), log.end(),
                "Writing " + root.file(name) +
                    " in place, not atomically: its folder refuses a temporary file (Permission denied)"),
            1)
            << run.out;
    }
    EXPECT_EQ(readPicture(root.file("out/shot.png")).width, 480);
    EXPECT_TRUE(holdsLine(readLines(root.file("out/t.txt")), "frame 1"));
    // A file that is not there yet cannot be made in such a folder at all.
    EXPECT_NE(
        run.err.find("cannot write the screenshot " + root.file("out/new.png") + " (Permission denied)"),
        std::string::npos)
        << run.err;
    // Nor can a file the user may not write, which stays as it was.
    EXPECT_NE(
        run.err.find("cannot write the screenshot " + root.file("out/kept.png") + " (Permission denied)"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(fileText(root.file("out/kept.png")), "older\n");
    EXPECT_EQ(run.out.find("Writing " + root.file("out/kept.png")), std::string::npos) << run.out;
    EXPECT_EQ(namesIn(root.file("out")), (std::vector<std::string>{"kept.png", "shot.png", "t.txt"}));
}

struct EndingSignal {
    const char* name;
    int signal;
    int exitStatus;
};

class SignalEndsTheRun : public ::testing::TestWithParam<EndingSignal> {
protected:
    void SetUp() override {
        root.writeInfo("Story", "title=Story\n");
        root.writeScript("Story", "text Still here\n");
        std::filesystem::create_directories(root.file("out"));
    }

    FixtureRoot root;
};

// As HOME does: the frame under way finishes, then the last screenshot and the trace are written
// whole, and the status says which signal it was.
TEST_P(SignalEndsTheRun, AsHomeDoesWithTheLastScreenshotAndTheWholeTrace) {
    const EndingSignal& ending = GetParam();
    const RunResult run =
        runInEnvironment({"--headless", "--root", root.path(), "--input", "-", "--screenshot",
                          "last:" + root.file("out/last.png"), "--trace", root.file("out/t.txt")},
                         withInput("press cross\nwait 100000000\n"),
                         onceLogged("-- Executing Command 1 of 1...", {ending.signal}));
    EXPECT_EQ(run.exitStatus, ending.exitStatus) << run.err;
    EXPECT_FALSE(run.endedBySignal);
    EXPECT_EQ(readPicture(root.file("out/last.png")).width, 480);
    const std::string trace = fileText(root.file("out/t.txt"));
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), '\n');
    EXPECT_EQ(namesIn(root.file("out")), (std::vector<std::string>{"last.png", "t.txt"}));
}

INSTANTIATE_TEST_SUITE_P(, SignalEndsTheRun,
                         ::testing::Values(EndingSignal{"Interrupt", SIGINT, 130},
                                           EndingSignal{"Terminate", SIGTERM, 143},
                                           EndingSignal{"HangUp", SIGHUP, 129}),
                         [](const ::testing::TestParamInfo<EndingSignal>& info) { return info.param.name; });

// A progressive JPEG of 250 scans at the picture limits takes some 13 s to decode; the signal
// stops that decode on the program's thread between its rows, and the frame ends without it.
TEST_F(HostileEnvironment, ASignalStopsADecodeUnderWay) {
    root.writeScript("Story", "bgload b.jpg\ntext Still here\n");
    root.writeFile("novels/Story/background/b.jpg", progressiveJpegWithRepeatedScans(8192, 4882, 244));
    const RunResult run = runInEnvironment(headless({"--input", "-"}), withInput("press cross\n"),
                                           onceLogged("-- Executing Command 1 of 2...", {SIGTERM}));
    EXPECT_EQ(run.exitStatus, 143) << run.err;
    EXPECT_NE(run.out.find("Couldn't load picture: novels/Story/background/b.jpg (cancelled)\n"),
              std::string::npos)
        << run.out;
    // Processor time of the run: measured 0.1 s, where the whole decode takes 13 s.
    EXPECT_LT(run.cpuSeconds, 2.0 * test_time_scale);
}

// The run waits for its pad script on a standard input that stays open: the first signal asks it
// to end, the second ends it at once, and the trace it began under a temporary name goes too.
TEST_F(HostileEnvironment, ASecondSignalEndsTheRunAtOnceAndLeavesNoPart) {
    const std::string older = "an older trace\n";
    root.writeFile("out/t.txt", older);
    RunControl setup = withInput("press cross\n");
    setup.keepInputOpen = true;
    const std::string folder = root.file("out");
    const auto traceBegun = [folder](const std::string&) { return namesIn(folder).size() == 2; };
    const RunResult run = runInEnvironment(headless({"--input", "-", "--trace", root.file("out/t.txt")}),
                                           setup, {traceBegun, {SIGTERM, SIGTERM}, 100ms});
    EXPECT_TRUE(run.endedBySignal);
    EXPECT_EQ(run.exitStatus, 128 + SIGTERM);
    EXPECT_EQ(fileText(root.file("out/t.txt")), older);
    EXPECT_EQ(namesIn(root.file("out")), (std::vector<std::string>{"t.txt"}));
}

}  // namespace
}  // namespace e2e
