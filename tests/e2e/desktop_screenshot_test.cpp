// F12 in the window: the screen as it is shown, saved as the next numbered PNG in screenshots/
// of the working folder, and its absolute path in the log, which means the same in the folder
// the reader started the program from.

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "e2e/desktop_session.h"

namespace {

TEST(DesktopScreenshot, F12SavesTheShownFrameAsTheNextNumberedPictureAndLogsItsPath) {
    e2e::VirtualDisplay display;
    if (!display.missingTool().empty()) {
        GTEST_SKIP() << display.missingTool() << " is needed for the desktop screenshot test";
    }
    if (!e2e::findOnPath("convert")) {
        GTEST_SKIP() << "ImageMagick's convert is needed for the fixture novel";
    }
    ASSERT_TRUE(display.ready());
    e2e::FixtureRoot root;
    ASSERT_TRUE(e2e::writeTale(root));
    e2e::PlayerWindow player(display, {"--root", root.path()});
    ASSERT_TRUE(player.hasWindow());
    ASSERT_TRUE(player.waitForLog("Adding: novels/Tale"));
    // The list is logged before its first frame is shown: F12 waits until the window shows it.
    e2e::expectWindowShows(player, e2e::headlessFrame(root, ""), "the list");
    player.key("F12");
    ASSERT_TRUE(player.waitForLog("Screenshot: " + root.file("screenshots/hanashi-0001.png")))
        << player.log();
    player.key("Return");
    ASSERT_TRUE(player.waitForLog("-- Executing Command 2 of 4..."));
    // The first page must be on the screen before F12 saves it.
    e2e::expectWindowShows(player, e2e::headlessFrame(root, "press cross\n"), "the first page");
    player.key("F12");
    ASSERT_TRUE(player.waitForLog("Screenshot: " + root.file("screenshots/hanashi-0002.png")))
        << player.log();

    // Each file holds the frame of the 480 x 272 screen as the headless run saves it.
    struct Saved {
        const char* file;
        const char* padScript;
    };
    for (Saved saved : {Saved{"screenshots/hanashi-0001.png", ""},
                        Saved{"screenshots/hanashi-0002.png", "press cross\n"}}) {
        e2e::Picture shot = e2e::readPicture(root.file(saved.file));
        ASSERT_EQ(shot.width, 480) << saved.file;
        EXPECT_EQ(e2e::differingPixels(shot, e2e::headlessFrame(root, saved.padScript), {1, 0, 0}), 0)
            << saved.file;
    }
    // F12 is not a pad button: the page did not turn.
    EXPECT_EQ(e2e::PlayerWindow::countLines(player.log(), "-- Executing Command 3 of 4..."), 0)
        << player.log();
    std::optional<int> status = player.quitWithCtrlQ();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

}  // namespace
