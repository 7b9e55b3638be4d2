// The storyboard's web page in a real browser: Debian's Chromium shows the first page's pixels
// at twice their size, sharp, and loads nothing from outside the storyboard's folder.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/chromium_browser.h"
#include "e2e/hanashi_run.h"
#include "e2e/storyboard_e2e.h"

namespace e2e {
namespace {

constexpr int window_width = 1400;
constexpr int window_height = 1000;

// Where the screenshot holds the page at twice its size, each pixel a 2 x 2 block; nothing
// when it does not.
std::optional<std::pair<int, int>> findDoubled(const Picture& shot, const Picture& page) {
    const auto matchesAt = [&](int left, int top) {
        for (int y = 0; y < page.height * 2; ++y) {
            for (int x = 0; x < page.width * 2; ++x) {
                if (shot.colourAt(left + x, top + y) != page.colourAt(x / 2, y / 2)) {
                    return false;
                }
            }
        }
        return true;
    };
    for (int top = 0; top + page.height * 2 <= shot.height; ++top) {
        for (int left = 0; left + page.width * 2 <= shot.width; ++left) {
            if (shot.colourAt(left, top) == page.colourAt(0, 0) && matchesAt(left, top)) {
                return std::make_pair(left, top);
            }
        }
    }
    return std::nullopt;
}

class StoryboardInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        chromium = chromiumProgram();
        if (!chromium) {
            GTEST_SKIP() << "chromium is not installed; tools/install-deps installs it";
            return;
        }
        const RunResult run =
            runStoryboard({copyDemoNovel(root, umbrella_novel), "--out", root.file("board")});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
    }

    FixtureRoot root;
    std::optional<std::string> chromium;
};

TEST_F(StoryboardInBrowser, ShowsTheFirstPageAtTwiceItsSizeWithSharpPixels) {
    std::vector<std::string> arguments = chromiumFlags(root.file("profile"));
    arguments.insert(arguments.end(),
                     {"--window-size=" + std::to_string(window_width) + "," + std::to_string(window_height),
                      "--screenshot=" + root.file("shot.png"), fileUrl(root.file("board/index.html"))});
    const RunResult browser = runHanashi({}, "", std::chrono::seconds(60), hostProgram(*chromium, arguments));
    ASSERT_EQ(browser.exitStatus, 0) << browser.err;
    const Picture shot = readPicture(root.file("shot.png"));
    ASSERT_EQ(shot.width, window_width) << browser.err;
    const Picture page = readPicture(root.file("board/page-0001.png"));
    ASSERT_EQ(page.width, 480);
    const std::optional<std::pair<int, int>> place = findDoubled(shot, page);
    ASSERT_TRUE(place) << "the first page at twice its size is nowhere in " << root.file("shot.png");
    // The page lies below the summary, at the left margin of the body.
    EXPECT_EQ(place->first, 24);
    EXPECT_GT(place->second, 0);
}

TEST_F(StoryboardInBrowser, LoadsNothingFromOutsideItsFolder) {
    ChromiumSession browser(*chromium, root.file("profile"));
    const std::string folder = fileUrl(root.file("board")) + "/";
    const std::optional<std::vector<std::string>> requests =
        browser.requestsWhileLoading(folder + "index.html");
    ASSERT_TRUE(requests);
    for (const std::string& url : *requests) {
        EXPECT_TRUE(url.starts_with(folder) && url.find("/../") == std::string::npos) << url;
    }
    // Every page and the thumbnail were asked for, so the list is the page's whole load.
    std::vector<std::string> wanted = {folder + "thumbnail.png"};
    const std::string script = fileBytes(root.file("novels/" + umbrella_novel + "/script/main.scr"));
    for (std::size_t page = 1; page <= waitingLines(script).size(); ++page) {
        wanted.push_back(folder + pageName(page));
    }
    for (const std::string& url : wanted) {
        EXPECT_NE(std::find(requests->begin(), requests->end(), url), requests->end()) << url;
    }
}

}  // namespace
}  // namespace e2e
