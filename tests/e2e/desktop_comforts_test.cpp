// The window's comforts on a virtual X display without a window manager: the pointer picks the
// list's novels and the pause menu's entries, the window remembers its scale and full screen,
// its black borders come back when a window that covered them goes, and F11 fills the screen.

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/desktop_session.h"

namespace {

using namespace std::chrono_literals;

// Each test starts the player on the fixture's own display, drives it with clicks, keys and moves,
// and judges it by its log, its exit status, the settings file or its pixels. The expected picture
// comes from a headless run over the same root, given the pad presses that should have the same
// effect. SetUp must have filled the root before a player starts. The players are locals of the
// test bodies, so they go before the root and the display they depend on.
class DesktopComforts : public ::testing::Test {
protected:
    void SetUp() override {
        // Missing tools are looked for before the display is asserted ready, so a machine without
        // them skips the test instead of failing it.
        if (!display.missingTool().empty()) {
            GTEST_SKIP() << display.missingTool() << " is needed for the desktop tests";
        }
        if (!e2e::findOnPath("convert")) {
            GTEST_SKIP() << "ImageMagick's convert is needed for the fixture novel";
        }
        ASSERT_TRUE(display.ready());
        ASSERT_TRUE(e2e::writeTale(root));
        // A second novel gives the pointer something to pick besides the selected one. Its script
        // has two commands, which is why the log later reads "1 of 2".
        root.writeInfo("Tome", "title=Tome\n");
        root.writeScript("Tome", "text Tome's first page.\ntext Its last.\n");
    }

    // A file that is missing or cannot be read gives an empty string, so the comparison fails and
    // shows the difference.
    std::string settingsFile() const {
        std::ifstream in(root.file("settings"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    e2e::VirtualDisplay display;
    e2e::FixtureRoot root;
};

// At scale 1 the window's pixels are the frame's: the list's slots lie at y 13, 98 (the selected
// novel) and 183, 75 high; the menu's rows of 27 begin at y 77 (Continue), 104, 131 and 158.
TEST_F(DesktopComforts, ThePointerPicksTheListsNovelsAndTheMenusEntries) {
    e2e::PlayerWindow player(display, {"--root", root.path(), "--scale", "1"});
    ASSERT_TRUE(player.hasWindow());
    ASSERT_TRUE(player.waitForLog("Adding: novels/Tome"));
    e2e::expectWindowShows(player, e2e::headlessFrame(root, ""), "the list");
    // y 200 falls in the third slot (183 to 257), the one below the selected novel, so the click
    // should equal one press of down.
    player.click(1, 100, 200);
    e2e::expectWindowShows(player, e2e::headlessFrame(root, "press down\n"), "a click on the next novel");
    EXPECT_EQ(player.log().find("-- Executing"), std::string::npos) << "the click opened a novel";
    // The list has moved the picked novel into the middle slot (98 to 172), so y 120 now hits Tome
    // and this second click opens it.
    player.click(1, 100, 120);
    ASSERT_TRUE(player.waitForLog("-- Executing Command 1 of 2...")) << player.log();
    player.key("Escape");
    // y 144 lies in the row from 131 to 157, the third entry, hence the two downs after start in
    // the expected presses.
    player.point(300, 144);
    e2e::expectWindowShows(
        player, e2e::headlessFrame(root, "press down\npress cross\npress start\npress down\npress down\n"),
        "the pointer over Load");
    // y 117 lies in the row from 104 to 130, which is Save.
    player.click(1, 300, 117);
    ASSERT_TRUE(player.waitForLog("Resetting...")) << "a click on Save left the menu open: " << player.log();
    std::optional<int> status = player.quitWithCtrlQ();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

TEST_F(DesktopComforts, TheWindowRemembersItsScaleAndFullScreen) {
    const std::string settings = root.file("settings");
    // Only one setting is given at first, so the next comparison shows both that its value is kept
    // and that the others are added around it.
    root.writeFile("settings", "auto_reading_time=20\n");
    {
        e2e::PlayerWindow player(display, {"--root", root.path(), "--scale", "1", "--settings", settings});
        ASSERT_TRUE(player.hasWindow());
        ASSERT_TRUE(player.waitForLog("Adding: novels/Tome"));
        // An empty result also differs from 0, so a player that does not end fails here, before
        // its settings are read.
        ASSERT_EQ(player.quitWithCtrlQ(), 0);
    }
    EXPECT_EQ(settingsFile(), "scale=1\nfullscreen=false\nauto_reading_time=20\nskip_all=false\n");
    {
        // No --scale this time: a width of 480 can only come from the file.
        e2e::PlayerWindow player(display, {"--root", root.path(), "--settings", settings});
        ASSERT_TRUE(player.hasWindow());
        e2e::expectWindowShows(player, e2e::headlessFrame(root, ""), "the list at the remembered scale");
        EXPECT_EQ(player.grab().width, 480);
        player.key("F11");
        ASSERT_EQ(player.quitWithCtrlQ(), 0);
    }
    EXPECT_EQ(settingsFile(), "scale=1\nfullscreen=true\nauto_reading_time=20\nskip_all=false\n");
    {
        e2e::PlayerWindow player(display, {"--root", root.path(), "--settings", settings});
        ASSERT_TRUE(player.hasWindow());
        EXPECT_TRUE(e2e::waitUntil(5s, [&] { return player.grab().width == e2e::display_width; }))
            << "the window did not start full screen";
        ASSERT_EQ(player.quitWithCtrlQ(), 0);
    }
    // A file the window cannot use is the reader's to mend: the window leaves it as it is.
    root.writeFile("settings", "volume=3\n");
    {
        e2e::PlayerWindow player(display, {"--root", root.path(), "--settings", settings});
        ASSERT_TRUE(player.hasWindow());
        ASSERT_EQ(player.quitWithCtrlQ(), 0);
    }
    EXPECT_EQ(settingsFile(), "volume=3\n");
}

TEST_F(DesktopComforts, TheBordersComeBackWhenACoveringWindowGoes) {
    // Looked for here and not in SetUp, so the other tests still run without it.
    std::optional<std::string> xmessage = e2e::findOnPath("xmessage");
    if (!xmessage) {
        GTEST_SKIP() << "xmessage is needed for a window that covers the player's";
    }
    e2e::PlayerWindow player(display, {"--root", root.path(), "--scale", "1"});
    ASSERT_TRUE(player.hasWindow());
    player.move(0, 0);
    // At scale 1 the frame is 480 wide, which leaves 420 columns of the window to the borders.
    player.resize(900, 600);
    const e2e::Picture list = e2e::headlessFrame(root, "");
    e2e::expectWindowShows(player, list, "the list with borders");
    {
        e2e::BackgroundProgram cover(*xmessage, {"-geometry", "500x400+0+0", "-bg", "white", "cover"},
                                     {"DISPLAY=" + display.displayName()}, display.file("xmessage.log"));
        // The cover needs time to appear and be drawn over the window; without the wait it could
        // go unseen and the test would prove nothing. It ends with this block.
        std::this_thread::sleep_for(4 * e2e::settle_time);
    }
    e2e::expectWindowShows(player, list, "the list once the cover has gone");
}

TEST_F(DesktopComforts, F11WithoutAWindowManagerFillsTheScreenAndGivesTheWindowBack) {
    e2e::PlayerWindow player(display, {"--root", root.path(), "--scale", "1"});
    ASSERT_TRUE(player.hasWindow());
    const e2e::Picture list = e2e::headlessFrame(root, "");
    e2e::expectWindowShows(player, list, "the list in a window");
    player.key("F11");
    EXPECT_TRUE(e2e::waitUntil(5s, [&] { return player.grab().width == e2e::display_width; }));
    // The whole screen is grabbed, not the window alone, so anything left uncovered around the
    // window would show.
    e2e::expectShows([&] { return player.grabScreen(); }, list, "the list in the whole screen");
    player.key("F11");
    EXPECT_TRUE(e2e::waitUntil(5s, [&] { return player.grab().width == 480; }));
    e2e::expectWindowShows(player, list, "the list in a window again");
}

}  // namespace
