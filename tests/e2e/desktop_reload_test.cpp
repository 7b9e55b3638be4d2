// Reading again in a real window: a script or a picture changed on disk while the novel is open
// shows at once on the same page, as a headless run of the changed novel draws it, with one log
// line naming the file; F5 reads the novel again unasked.

#include <string>

#include <gtest/gtest.h>

#include "e2e/desktop_session.h"

namespace {

const std::string two_presses = "press cross\npress cross\n";

class DesktopReload : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.missingTool().empty()) {
            GTEST_SKIP() << display.missingTool() << " is needed for the desktop reload tests";
        }
        ASSERT_TRUE(display.ready());
        root.writeInfo("Tale", "title=Tale\n");
        root.writeFile("novels/Tale/background/sky.png", e2e::pngBytes(480, 272, 40, 80, 200));
        root.writeScript("Tale", "bgload sky.png\ntext First page.\ntext Second page.\ntext The end.\n");
    }

    e2e::VirtualDisplay display;
    e2e::FixtureRoot root;
};

TEST_F(DesktopReload, AChangeOnDiskOrF5ShowsTheSamePageReadAgain) {
    e2e::PlayerWindow player(display, {"--root", root.path(), "--scale", "1"});
    ASSERT_TRUE(player.hasWindow());
    ASSERT_TRUE(player.waitForLog("Adding: novels/Tale"));
    player.key("Return");
    player.key("space");
    ASSERT_TRUE(player.waitForLog("-- Executing Command 3 of 4...")) << player.log();
    e2e::expectWindowShows(player, e2e::headlessFrame(root, two_presses), "the second page");

    struct Change {
        const char* name;
        std::string relative;  // the file rewritten, inside the novel; empty for F5
        std::string bytes;
        std::string logLine;
    };
    const std::vector<Change> changes = {
        {"the script edited", "script/main.scr",
         "bgload sky.png\ntext First page.\ntext The second page, rewritten.\ntext The end.\n",
         "Reloading novels/Tale: script/main.scr changed"},
        {"the background redrawn", "background/sky.png", e2e::pngBytes(480, 272, 200, 120, 30),
         "Reloading novels/Tale: background/sky.png changed"},
        {"F5 pressed", "", "", "Reloading novels/Tale: F5 was pressed"},
    };
    for (int shown = 2; const Change& change : changes) {
        SCOPED_TRACE(change.name);
        if (change.relative.empty()) {
            player.key("F5");
        } else {
            root.writeFile("novels/Tale/" + change.relative, change.bytes);
        }
        ASSERT_TRUE(player.waitForLog(change.logLine)) << player.log();
        ASSERT_TRUE(player.waitForLog("-- Executing Command 3 of 4...", shown++)) << player.log();
        e2e::expectWindowShows(player, e2e::headlessFrame(root, two_presses), change.name);
        EXPECT_EQ(e2e::PlayerWindow::countLines(player.log(), change.logLine), 1) << "one line per change";
    }
    std::optional<int> status = player.quitWithCtrlQ();
    ASSERT_TRUE(status) << "hanashi did not end after Ctrl+Q";
    EXPECT_EQ(*status, 0);
}

}  // namespace
