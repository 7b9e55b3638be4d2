// A hostile environment around the player: standard descriptors closed or full, a disk that
// takes no more, signals. Nothing lands where it should not, nothing older is destroyed, no
// part of a file is left, and the exit status tells what happened.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"
#include "e2e/hostile_pictures.h"
#include "e2e/player_e2e.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

struct EnvironmentRun {
    int exitStatus = -1;  // the exit status, or 128 + the signal that ended the run
    bool endedBySignal = false;
    std::string out;
    std::string err;
};

// What the test does to a run while it goes: once `ready` holds of its standard output so far,
// each signal is sent in turn, `pause` apart.
struct Interruption {
    std::function<bool(const std::string& output)> ready;
    std::vector<int> signals;
    std::chrono::milliseconds pause = 0ms;
};

Interruption onceLogged(const std::string& line, std::vector<int> signals) {
    return {[line](const std::string& output) { return output.find(line + "\n") != std::string::npos; },
            std::move(signals)};
}

struct ChildSetup {
    std::function<void()> beforeStart = nullptr;  // runs in the child, after its descriptors are set up
    std::string standardInput = "";
    bool keepInputOpen = false;  // standard input stays open, empty, until the run ends
};

// Runs this build's hanashi with the arguments as ChildSetup and Interruption say; a run that has
// not ended after 60 s is killed and fails the test.
EnvironmentRun runInEnvironment(const std::vector<std::string>& arguments, const ChildSetup& setup,
                                const Interruption& interruption = {}) {
    EnvironmentRun result;
    int toChild[2];
    int fromOut[2];
    int fromErr[2];
    if (pipe(toChild) != 0 || pipe(fromOut) != 0 || pipe(fromErr) != 0) {
        ADD_FAILURE() << "cannot make pipes";
        return result;
    }
    const ProgramStart start = builtProgram();
    std::vector<char*> argv;
    for (const std::vector<std::string>* words : {&start.words, &arguments}) {
        for (const std::string& word : *words) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromOut[1], STDOUT_FILENO);
        dup2(fromErr[1], STDERR_FILENO);
        for (int descriptor : {toChild[0], toChild[1], fromOut[0], fromOut[1], fromErr[0], fromErr[1]}) {
            close(descriptor);
        }
        if (setup.beforeStart) {
            setup.beforeStart();
        }
        execv(start.file.c_str(), argv.data());
        _exit(127);
    }
    close(toChild[0]);
    close(fromOut[1]);
    close(fromErr[1]);
    if (write(toChild[1], setup.standardInput.data(), setup.standardInput.size()) !=
        static_cast<ssize_t>(setup.standardInput.size())) {
        ADD_FAILURE() << "cannot write the pad script";
    }
    int input = toChild[1];
    if (!setup.keepInputOpen) {
        detail::closeIfOpen(input);
    }
    int output = fromOut[0];
    int error = fromErr[0];
    std::size_t signalsSent = 0;
    const auto deadline = std::chrono::steady_clock::now() + 60s * test_time_scale;
    while (output >= 0 || error >= 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            ADD_FAILURE() << "hanashi did not end within 60 s";
            break;
        }
        if (signalsSent < interruption.signals.size() && interruption.ready(result.out)) {
            if (signalsSent > 0) {
                std::this_thread::sleep_for(interruption.pause);
            }
            kill(child, interruption.signals[signalsSent++]);
        }
        pollfd watched[2] = {{output, POLLIN, 0}, {error, POLLIN, 0}};
        poll(watched, 2, 20);
        char buffer[65536];
        for (int index = 0; index < 2; ++index) {
            int& descriptor = index == 0 ? output : error;
            if (descriptor < 0 || watched[index].revents == 0) {
                continue;
            }
            const ssize_t count = read(descriptor, buffer, sizeof buffer);
            if (count > 0) {
                (index == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(count));
            } else {
                detail::closeIfOpen(descriptor);
            }
        }
    }
    detail::closeIfOpen(input);
    int status = 0;
    waitpid(child, &status, 0);
    result.endedBySignal = WIFSIGNALED(status);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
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
    const EnvironmentRun run = runInEnvironment(headless({"--input", "-", "--trace", root.file("out/t.txt")}),
                                                {[] { close(STDOUT_FILENO); }, "press cross\n"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> trace = readLines(root.file("out/t.txt"));
    EXPECT_TRUE(holdsLine(trace, "frame 1"));
    EXPECT_FALSE(holdsLine(trace, "Scanning novels/ for novels"));
    EXPECT_FALSE(holdsLine(trace, "Adding: novels/Story"));
}

TEST_F(HostileEnvironment, AClosedStandardInputIsNoPadScript) {
    const EnvironmentRun run = runInEnvironment(headless({"--input", "-"}), {[] { close(STDIN_FILENO); }});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("cannot read the pad script from standard input, which is closed"),
              std::string::npos)
        << run.err;
}

TEST_F(HostileEnvironment, ALogThatCannotBeWrittenFailsTheRun) {
    const EnvironmentRun run = runInEnvironment(headless({}), {[] {
                                                    const int full = open("/dev/full", O_WRONLY);
                                                    dup2(full, STDOUT_FILENO);
                                                    close(full);
                                                }});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("cannot write the log to standard output"), std::string::npos) << run.err;
}

// A disk that takes no more than a few bytes of a file, as a full one does.
void fillTheDiskAfterAFewBytes() {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(HostileEnvironment, AFullDiskKeepsTheOlderScreenshotAndTraceAndLeavesNoPart) {
    const std::string older = "an older file of the same name\n";
    root.writeFile("out/shot.png", older);
    root.writeFile("out/t.txt", older);
    const EnvironmentRun run =
        runInEnvironment(headless({"--input", "-", "--screenshot", "1:" + root.file("out/shot.png"),
                                   "--trace", root.file("out/t.txt")}),
                         {fillTheDiskAfterAFewBytes, "press cross\n"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("cannot write the screenshot " + root.file("out/shot.png")), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("cannot write the trace file " + root.file("out/t.txt")), std::string::npos)
        << run.err;
    EXPECT_EQ(fileText(root.file("out/shot.png")), older);
    EXPECT_EQ(fileText(root.file("out/t.txt")), older);
    EXPECT_EQ(namesIn(root.file("out")), (std::vector<std::string>{"shot.png", "t.txt"}));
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
    const EnvironmentRun run = runInEnvironment(
        {"--headless", "--root", root.path(), "--input", "-", "--screenshot",
         "last:" + root.file("out/last.png"), "--trace", root.file("out/t.txt")},
        {{}, "press cross\nwait 100000000\n"}, onceLogged("-- Executing Command 1 of 1...", {ending.signal}));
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
                                           EndingSignal{"Terminate", SIGTERM, 143}),
                         [](const ::testing::TestParamInfo<EndingSignal>& info) { return info.param.name; });

// A progressive JPEG of 250 scans at the picture limits takes some 13 s to decode; the signal
// stops that decode on the program's thread between its rows, and the frame ends without it.
TEST_F(HostileEnvironment, ASignalStopsADecodeUnderWay) {
    root.writeScript("Story", "bgload b.jpg\ntext Still here\n");
    root.writeFile("novels/Story/background/b.jpg", progressiveJpegWithRepeatedScans(8192, 4882, 244));
    const auto start = std::chrono::steady_clock::now();
    const EnvironmentRun run = runInEnvironment(headless({"--input", "-"}), {nullptr, "press cross\n"},
                                                onceLogged("-- Executing Command 1 of 2...", {SIGTERM}));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(run.exitStatus, 143) << run.err;
    EXPECT_NE(run.out.find("Couldn't load picture: novels/Story/background/b.jpg (cancelled)\n"),
              std::string::npos)
        << run.out;
    // measured 0.1 s
    EXPECT_LT(seconds, 2.0 * test_time_scale);
}

// The run waits for its pad script on a standard input that stays open: the first signal asks it
// to end, the second ends it at once, and the trace it began under a temporary name goes too.
TEST_F(HostileEnvironment, ASecondSignalEndsTheRunAtOnceAndLeavesNoPart) {
    const std::string older = "an older trace\n";
    root.writeFile("out/t.txt", older);
    ChildSetup setup;
    setup.standardInput = "press cross\n";
    setup.keepInputOpen = true;
    const std::string folder = root.file("out");
    const auto traceBegun = [folder](const std::string&) { return namesIn(folder).size() == 2; };
    const EnvironmentRun run = runInEnvironment(headless({"--input", "-", "--trace", root.file("out/t.txt")}),
                                                setup, {traceBegun, {SIGTERM, SIGTERM}, 100ms});
    EXPECT_TRUE(run.endedBySignal);
    EXPECT_EQ(run.exitStatus, 128 + SIGTERM);
    EXPECT_EQ(fileText(root.file("out/t.txt")), older);
    EXPECT_EQ(namesIn(root.file("out")), (std::vector<std::string>{"t.txt"}));
}

}  // namespace
}  // namespace e2e
