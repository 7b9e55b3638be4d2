/*
 * Checks how screenshots are numbered and saved. The numbering tests put small files in a
 * temporary folder and ask nextScreenshotPath for the next name; the saving tests run
 * saveScreenshot on a plain frame and look at the path, the file or the fault text it gives back.
 */
#include "platform/sdl/screenshot_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace {

class ScreenshotFolder : public ::testing::Test {
protected:
    // The unnamed stream closes at the end of the statement, so the file is on disk before next()
    // looks.
    void touch(const std::string& name) const { std::ofstream(folder / name) << "x"; }
    std::string next() const { return nextScreenshotPath(folder.string()); }
    std::string inFolder(const std::string& name) const { return folder.string() + "/" + name; }

    support::TempFolder temporary{"hanashi-shots"};
    // Declared after temporary, because members are initialised in order and this one reads its
    // path.
    std::filesystem::path folder = temporary.path();
};

TEST_F(ScreenshotFolder, AnEmptyOrMissingFolderStartsAtOne) {
    EXPECT_EQ(next(), inFolder("hanashi-0001.png"));
    EXPECT_EQ(nextScreenshotPath(inFolder("missing")), inFolder("missing") + "/hanashi-0001.png");
}

// Gaps are not filled: with 1 and 7 present the next is 8, not 2, so a new file sorts after the
// older ones.
TEST_F(ScreenshotFolder, TheNextNumberFollowsTheHighest) {
    touch("hanashi-0001.png");
    touch("hanashi-0007.png");
    EXPECT_EQ(next(), inFolder("hanashi-0008.png"));
}

TEST_F(ScreenshotFolder, OtherFilesDoNotCount) {
    // Each name breaks the pattern in one place: the ending, the prefix, no digits, a stray
    // letter, or something after .png. Counting any numbered one would move the result off 0001.
    const char* names[] = {"hanashi-0042.jpg", "other-0050.png", "hanashi-.png", "hanashi-12x.png",
                           "hanashi-0003.png.bak"};
    for (const char* name : names) {
        touch(name);
    }
    EXPECT_EQ(next(), inFolder("hanashi-0001.png"));
}

TEST_F(ScreenshotFolder, PastNineThousandNineHundredAndNinetyNineTheNumberGrows) {
    touch("hanashi-9999.png");
    EXPECT_EQ(next(), inFolder("hanashi-10000.png"));
}

TEST_F(ScreenshotFolder, SavingMakesTheFolderAndWritesTheNextFile) {
    std::filesystem::path previous = std::filesystem::current_path();
    // The folder is given as a relative path, so the working directory decides where it is made.
    std::filesystem::current_path(folder);
    std::vector<uint16_t> frame(480 * 272, 0xF800);
    std::string fault;
    std::optional<std::string> first = saveScreenshot(frame.data(), "screenshots", fault);
    std::optional<std::string> second = saveScreenshot(frame.data(), "screenshots", fault);
    // Put back before the assertions, since a failing ASSERT returns at once and would leave later
    // tests in the temporary folder.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, "screenshots/hanashi-0001.png");
    EXPECT_EQ(*second, "screenshots/hanashi-0002.png");
    // The returned path is relative too, so it needs the folder in front now that the working
    // directory is back.
    EXPECT_GT(std::filesystem::file_size(folder / *first), 0u);
}

TEST_F(ScreenshotFolder, SavingMakesEveryMissingFolderOfAnAbsolutePath) {
    const std::string pictures = inFolder("Pictures/Hanashi");
    std::vector<uint16_t> frame(480 * 272, 0x07E0);
    std::string fault;
    std::optional<std::string> saved = saveScreenshot(frame.data(), pictures, fault);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, pictures + "/hanashi-0001.png");
    EXPECT_GT(std::filesystem::file_size(*saved), 0u);
}

TEST_F(ScreenshotFolder, AFolderThatCannotBeMadeSavesNothing) {
    std::filesystem::path previous = std::filesystem::current_path();
    touch("screenshots");  // a file where the folder would go
    std::filesystem::current_path(folder);
    std::vector<uint16_t> frame(480 * 272, 0);
    std::string fault;
    std::optional<std::string> saved = saveScreenshot(frame.data(), "screenshots", fault);
    std::filesystem::current_path(previous);
    EXPECT_FALSE(saved);
    // The system's own text for a path that runs through a regular file.
    EXPECT_EQ(fault, "Not a directory");
}

}  // namespace
