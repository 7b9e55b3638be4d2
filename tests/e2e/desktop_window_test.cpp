// The desktop back end on a virtual X display: the window opens and Ctrl+Q ends the run.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/child_process.h"
#include "e2e/hanashi_run.h"

namespace {

using namespace std::chrono_literals;

// A display number from :90 to :99 whose X socket is not taken.
std::optional<int> freeDisplayNumber() {
    for (int number = 90; number <= 99; ++number) {
        std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (!std::filesystem::exists(lock) && !std::filesystem::exists(socket)) {
            return number;
        }
    }
    return std::nullopt;
}

// Runs an xdotool command line on the display; answers whether it succeeded.
bool xdotool(const std::string& display, const std::string& command) {
    std::string line = "DISPLAY=" + display + " xdotool " + command + " > /dev/null 2>&1";
    return std::system(line.c_str()) == 0;
}

// What an xdotool command line prints on the display.
std::string xdotoolOutput(const std::string& display, const std::string& command) {
    std::string line = "DISPLAY=" + display + " xdotool " + command + " 2> /dev/null";
    std::string output;
    if (FILE* pipe = popen(line.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) {
            output += buffer;
        }
        pclose(pipe);
    }
    return output;
}

bool waitFor(std::chrono::milliseconds timeout, const auto& condition) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

TEST(DesktopWindow, OpensAWindowOfItsScaleAndCtrlQEndsTheRunWithSuccess) {
    std::optional<std::string> xvfb = e2e::findOnPath("Xvfb");
    if (!xvfb || !e2e::findOnPath("xdotool")) {
        GTEST_SKIP() << "Xvfb and xdotool are needed for the desktop window test";
    }
    std::optional<int> number = freeDisplayNumber();
    ASSERT_TRUE(number) << "no free X display from :90 to :99";
    std::string display = ":" + std::to_string(*number);
    e2e::ChildProcess server(*xvfb, {display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    ASSERT_TRUE(waitFor(10s, [&] { return std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(*number)); }))
        << "Xvfb did not start on " << display;

    e2e::FixtureRoot root;
    // The X11 and D-Bus libraries that SDL loads keep a few allocations past SDL_Quit, which a
    // sanitizer build would report as leaks of the run.
    e2e::ChildProcess player(HANASHI_BINARY, {"--root", root.path(), "--scale", "3"},
                             {"DISPLAY=" + display, "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(waitFor(20s, [&] { return xdotool(display, "search --name Hanashi"); }))
        << "no window named Hanashi appeared";
    EXPECT_TRUE(player.running());
    std::string geometry = xdotoolOutput(display, "search --name Hanashi getwindowgeometry");
    EXPECT_NE(geometry.find("Geometry: 1440x816"), std::string::npos) << geometry;

    ASSERT_TRUE(xdotool(display, "search --name Hanashi windowfocus --sync key ctrl+q"));
    std::optional<int> status = player.waitForExit(20s);
    ASSERT_TRUE(status) << "hanashi did not end after Ctrl+Q";
    EXPECT_EQ(*status, 0);
}

TEST(DesktopWindow, WithoutADisplayTheHeadlessCommandIsSuggested) {
    e2e::FixtureRoot root;
    e2e::RunResult run = e2e::runHanashi({"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                                          HANASHI_BINARY, "--root", root.path()},
                                         "", 60s, "/usr/bin/env");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("no display found"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("hanashi --headless --frames 1 --screenshot last:shot.png"), std::string::npos)
        << run.err;
}

}  // namespace
