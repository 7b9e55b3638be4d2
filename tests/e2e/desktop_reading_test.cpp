// Reading a novel to its end in a real window, once with the keyboard alone and once with the
// mouse alone: after every step the window shows, pixel for pixel, the frame a headless run of
// the same presses draws.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/desktop_session.h"

namespace {

using namespace std::chrono_literals;

// One step of a session: what the reader does, the log line that marks it (empty when the
// step logs nothing) and the headless pad script of every press up to it.
struct Step {
    const char* name;
    // An xdotool key name, or "click N" for mouse button N at (100, 100) of the window, or
    // "click N X Y" at (X, Y).
    const char* action;
    const char* logLine;
    const char* padScript;
};

class DesktopReading : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.missingTool().empty()) {
            GTEST_SKIP() << display.missingTool() << " is needed for the desktop reading tests";
        }
        if (!e2e::findOnPath("convert")) {
            GTEST_SKIP() << "ImageMagick's convert is needed for the fixture novel";
        }
        ASSERT_TRUE(display.ready());
        ASSERT_TRUE(e2e::writeTale(root));
    }

    void readThrough(const std::vector<Step>& steps) {
        e2e::PlayerWindow player(display, {"--root", root.path(), "--scale", "1"});
        ASSERT_TRUE(player.hasWindow());
        ASSERT_TRUE(player.waitForLog("Adding: novels/Tale"));
        e2e::expectWindowShows(player, e2e::headlessFrame(root, ""), "the list");
        for (const Step& step : steps) {
            std::string action = step.action;
            if (action.starts_with("click ")) {
                std::istringstream words(action.substr(6));
                int button = 0;
                int x = 100;
                int y = 100;
                words >> button >> x >> y;
                player.click(button, x, y);
            } else {
                player.key(action);
            }
            if (*step.logLine) {
                ASSERT_TRUE(player.waitForLog(step.logLine)) << step.name << "; log:\n" << player.log();
            }
            e2e::expectWindowShows(player, e2e::headlessFrame(root, step.padScript), step.name);
        }
        std::optional<int> status = player.quitWithCtrlQ();
        ASSERT_TRUE(status) << "hanashi did not end after Ctrl+Q";
        EXPECT_EQ(*status, 0);
    }

    e2e::VirtualDisplay display;
    e2e::FixtureRoot root;
};

TEST_F(DesktopReading, TheKeyboardAloneReadsToTheEndAndQuitsToTheList) {
    readThrough({
        {"Return opens the novel", "Return", "-- Executing Command 2 of 4...", "press cross\n"},
        {"Space turns to the second page", "space", "-- Executing Command 3 of 4...",
         "press cross\npress cross\n"},
        {"Space turns to the last page", "space", "-- Executing Command 4 of 4...",
         "press cross\npress cross\npress cross\n"},
        {"Space past the end", "space", "-- Reached the end of the script!",
         "press cross\npress cross\npress cross\npress cross\n"},
        {"Escape opens the menu", "Escape", "",
         "press cross\npress cross\npress cross\npress cross\npress start\n"},
        {"Down to Save", "Down", "",
         "press cross\npress cross\npress cross\npress cross\npress start\npress down\n"},
        {"Down to Load", "Down", "",
         "press cross\npress cross\npress cross\npress cross\npress start\npress down\npress down\n"},
        {"Down to Quit", "Down", "",
         "press cross\npress cross\npress cross\npress cross\npress start\npress down\npress down\npress "
         "down\n"},
        {"Return on Quit goes back to the list", "Return", "Creating new Main Menu...",
         "press cross\npress cross\npress cross\npress cross\npress start\npress down\npress down\npress "
         "down\n"
         "press cross\n"},
    });
}

TEST_F(DesktopReading, TheMouseAloneReadsToTheEndAndQuitsToTheList) {
    readThrough({
        {"a click opens the novel", "click 1", "-- Executing Command 2 of 4...", "press cross\n"},
        {"a click turns to the second page", "click 1", "-- Executing Command 3 of 4...",
         "press cross\npress cross\n"},
        {"a click turns to the last page", "click 1", "-- Executing Command 4 of 4...",
         "press cross\npress cross\npress cross\n"},
        {"a right click opens the menu", "click 3", "",
         "press cross\npress cross\npress cross\npress start\n"},
        {"a wheel notch down to Save", "click 5", "",
         "press cross\npress cross\npress cross\npress start\npress down\n"},
        {"a wheel notch down to Load", "click 5", "",
         "press cross\npress cross\npress cross\npress start\npress down\npress down\n"},
        {"a wheel notch up to Save", "click 4", "",
         "press cross\npress cross\npress cross\npress start\npress down\npress down\npress up\n"},
        {"a wheel notch down to Load again", "click 5", "",
         "press cross\npress cross\npress cross\npress start\npress down\npress down\npress up\npress "
         "down\n"},
        {"a wheel notch down to Quit", "click 5", "",
         "press cross\npress cross\npress cross\npress start\npress down\npress down\npress up\npress down\n"
         "press down\n"},
        // The window is at scale 1: Quit's row is at y 158 to 184 of the frame.
        {"a click on Quit goes back to the list", "click 1 100 170", "Creating new Main Menu...",
         "press cross\npress cross\npress cross\npress start\npress down\npress down\npress up\npress down\n"
         "press down\npress cross\n"},
    });
}

// The reading comforts from the keyboard: each key draws what its pad button draws headless.
TEST_F(DesktopReading, TheKeyboardReachesTheReadingComforts) {
    readThrough({
        {"Return opens the novel", "Return", "-- Executing Command 2 of 4...", "press cross\n"},
        {"Space turns to the second page", "space", "-- Executing Command 3 of 4...",
         "press cross\npress cross\n"},
        {"Q shows the earlier text", "q", "", "press cross\npress cross\npress l\n"},
        {"Up goes a page back", "Up", "", "press cross\npress cross\npress l\npress up\n"},
        {"X closes it", "x", "", "press cross\npress cross\npress l\npress up\npress circle\n"},
        {"A hides the text", "a", "", "press cross\npress cross\npress square\n"},
        {"Return shows it again", "Return", "", "press cross\npress cross\npress square\npress cross\n"},
        {"V shows the help", "v", "", "press cross\npress cross\npress select\n"},
        {"V closes it", "v", "", "press cross\npress cross\npress select\npress select\n"},
        {"F1 shows the help", "F1", "", "press cross\npress cross\npress select\n"},
        {"Escape closes it", "Escape", "", "press cross\npress cross\npress select\npress start\n"},
        {"S turns auto-advance on, with its mark", "s", "-- Executing Command 4 of 4...",
         "press cross\npress cross\npress triangle\nwait 120\n"},
    });
}

// The reading comforts from the mouse: the wheel up shows the earlier text and down past its
// end closes it; a middle click hides the text.
TEST_F(DesktopReading, TheMouseReachesTheReadingComforts) {
    readThrough({
        {"a click opens the novel", "click 1", "-- Executing Command 2 of 4...", "press cross\n"},
        {"a click turns to the second page", "click 1", "-- Executing Command 3 of 4...",
         "press cross\npress cross\n"},
        {"a wheel notch up shows the earlier text", "click 4", "", "press cross\npress cross\npress up\n"},
        {"a wheel notch down past its end closes it", "click 5", "",
         "press cross\npress cross\npress up\npress down\n"},
        {"a middle click hides the text", "click 2", "",
         "press cross\npress cross\npress up\npress down\npress square\n"},
        {"a click shows it again and does nothing else", "click 1", "",
         "press cross\npress cross\npress up\npress down\npress square\npress cross\n"},
    });
}

}  // namespace
