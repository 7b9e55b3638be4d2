// The desktop window on a virtual X display: its size, the frame at whole multiples centred
// on black however the window is sized, and full screen.

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/desktop_session.h"

namespace {

using namespace std::chrono_literals;

class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.missingTool().empty()) {
            GTEST_SKIP() << display.missingTool() << " is needed for the desktop window tests";
        }
        if (!e2e::findOnPath("convert")) {
            GTEST_SKIP() << "ImageMagick's convert is needed for the fixture novel";
        }
        ASSERT_TRUE(display.ready());
        ASSERT_TRUE(e2e::writeTale(root));
    }

    // Starts watching the root window for the requests that windows make of the window
    // manager; false without xev.
    bool watchRequests() {
        std::optional<std::string> xev = e2e::findOnPath("xev");
        if (!xev) {
            return false;
        }
        requests.emplace(*xev, std::vector<std::string>{"-root", "-event", "substructure"},
                         std::vector<std::string>{"DISPLAY=" + display.displayName()},
                         display.file("xev.log"));
        // xev prints nothing until the first event, so give it the time to connect.
        std::this_thread::sleep_for(e2e::settle_time);
        return true;
    }
    // The full-screen requests seen so far: xev prints one line like
    // "    message_type 0xf2 (_NET_WM_STATE), format 32" for each.
    int fullScreenRequests() const {
        std::string log = e2e::VirtualDisplay::readAll(display.file("xev.log"));
        int count = 0;
        for (size_t at = log.find("(_NET_WM_STATE)"); at != std::string::npos;
             at = log.find("(_NET_WM_STATE)", at + 1)) {
            ++count;
        }
        return count;
    }
    // Does what a window manager does for a window that asks for full screen.
    void fillTheScreen(const e2e::PlayerWindow& player) const {
        player.move(0, 0);
        player.resize(e2e::display_width, e2e::display_height);
    }

    std::string geometry(const e2e::PlayerWindow& player) const {
        return display.output("xdotool getwindowgeometry " + player.window());
    }

    e2e::VirtualDisplay display;
    e2e::FixtureRoot root;
    std::optional<e2e::BackgroundProgram> requests;
};

TEST_F(DesktopWindow, OpensAWindowOfItsScaleAndCtrlQEndsTheRunWithSuccess) {
    e2e::PlayerWindow player(display, {"--root", root.path(), "--scale", "3"});
    ASSERT_TRUE(player.hasWindow());
    EXPECT_NE(geometry(player).find("Geometry: 1440x816"), std::string::npos) << geometry(player);
    std::optional<int> status = player.quitWithCtrlQ();
    ASSERT_TRUE(status) << "hanashi did not end after Ctrl+Q";
    EXPECT_EQ(*status, 0);
}

TEST_F(DesktopWindow, TheWindowShowsTheProgramsIcon) {
    if (!e2e::findOnPath("xprop")) {
        GTEST_SKIP() << "xprop is needed to read the window's icon";
    }
    e2e::PlayerWindow player(display, {"--root", root.path()});
    ASSERT_TRUE(player.hasWindow());
    std::string icon = display.output("xprop -id " + player.window() + " _NET_WM_ICON");
    EXPECT_NE(icon.find("Icon (64 x 64)"), std::string::npos) << icon.substr(0, 200);
    std::optional<int> status = player.quitWithCtrlQ();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

TEST_F(DesktopWindow, AtScaleTwoEveryPixelOfTheFrameIsATwoByTwoBlock) {
    e2e::PlayerWindow player(display, {"--root", root.path()});
    ASSERT_TRUE(player.hasWindow());
    EXPECT_NE(geometry(player).find("Geometry: 960x544"), std::string::npos) << geometry(player);
    ASSERT_TRUE(player.waitForLog("Adding: novels/Tale"));
    player.key("Return");
    ASSERT_TRUE(player.waitForLog("-- Executing Command 2 of 4..."));
    e2e::Picture frame = e2e::headlessFrame(root, "press cross\n");
    e2e::Picture shown = player.grab();
    ASSERT_EQ(shown.width, 960);
    e2e::expectWindowShows(player, frame, "the first page at 2x");
}

TEST_F(DesktopWindow, AResizedWindowShowsTheFrameAtTheLargestWholeMultipleCentredOnBlack) {
    e2e::PlayerWindow player(display, {"--root", root.path(), "--scale", "1"});
    ASSERT_TRUE(player.hasWindow());
    ASSERT_TRUE(player.waitForLog("Adding: novels/Tale"));
    player.key("Return");
    ASSERT_TRUE(player.waitForLog("-- Executing Command 2 of 4..."));
    e2e::Picture frame = e2e::headlessFrame(root, "press cross\n");
    struct Size {
        int width;
        int height;
    };
    player.move(0, 0);
    // 2x with bars on every side, 1x with bars, exactly 2x, then 2x in the whole screen.
    for (Size size : {Size{1000, 700}, Size{700, 400}, Size{960, 544}, Size{1280, 800}}) {
        player.resize(size.width, size.height);
        std::string step = std::to_string(size.width) + " x " + std::to_string(size.height);
        e2e::expectWindowShows(player, frame, step);
        EXPECT_EQ(player.grab().width, size.width) << step;
    }
}

// A display server without a window manager leaves a window's size to the window manager it
// does not have, so the test takes that part: it sees the player's request go to the root
// window and then sizes the window as a full-screen window manager would.
TEST_F(DesktopWindow, F11AndAltReturnSwitchFullScreenWithTheFrameAtWholeMultiples) {
    if (!watchRequests()) {
        GTEST_SKIP() << "xev is needed to see the full-screen request";
    }
    e2e::PlayerWindow player(display, {"--root", root.path(), "--scale", "1"});
    ASSERT_TRUE(player.hasWindow());
    ASSERT_TRUE(player.waitForLog("Adding: novels/Tale"));
    e2e::Picture list = e2e::headlessFrame(root, "");
    player.key("F11");
    ASSERT_TRUE(e2e::waitUntil(5s, [&] { return fullScreenRequests() >= 1; }))
        << "F11 asked for no full screen";
    fillTheScreen(player);
    e2e::expectShows([&] { return player.grabScreen(); }, list, "full screen after F11");

    int before = fullScreenRequests();
    player.key("alt+Return");
    ASSERT_TRUE(e2e::waitUntil(5s, [&] { return fullScreenRequests() > before; }))
        << "Alt+Return asked for no change of full screen";
    player.resize(480, 272);
    // Alt+Return is not Cross: the list is still there, at 1x again.
    e2e::expectWindowShows(player, list, "a window again after Alt+Return");
}

TEST_F(DesktopWindow, FullscreenStartsInTheWholeScreenWithTheFrameCentredAtTwice) {
    if (!watchRequests()) {
        GTEST_SKIP() << "xev is needed to see the full-screen request";
    }
    e2e::PlayerWindow player(display, {"--root", root.path(), "--fullscreen"});
    ASSERT_TRUE(player.hasWindow());
    ASSERT_TRUE(player.waitForLog("Adding: novels/Tale"));
    ASSERT_TRUE(e2e::waitUntil(5s, [&] { return fullScreenRequests() >= 1; }))
        << "--fullscreen asked for no full screen";
    fillTheScreen(player);
    e2e::expectShows([&] { return player.grabScreen(); }, e2e::headlessFrame(root, ""),
                     "the list in full screen");
}

}  // namespace
