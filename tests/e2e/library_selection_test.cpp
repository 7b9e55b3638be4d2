// The novel selection screen end to end: the scan's log, the strip of entries in the trace,
// the empty catalogue and the pace of a held direction button.

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"

namespace {

using e2e::FixtureRoot;
using e2e::runHanashi;
using e2e::RunResult;

const std::string thumbnailFixture = std::string(HANASHI_TESTS_DIR) + "/library/fixtures/thumbnail_64x48.png";

struct CatalogueEntry {
    std::string folder;
    std::string title;
    bool hasThumbnail;
};

// Ten novels in the bytewise order of their folder names, which is neither the order of
// letters regardless of case nor of numbers.
const std::vector<CatalogueEntry> tenNovels = {
    {".dot", "Dot", false},
    {"10 ten", "Ten", true},
    {"2 two", "Two", false},
    {"Kiwi", "Kiwi", false},
    {"Mango", "Mango", true},
    {"Zebra", "Zebra", false},
    {"apple", "Apple", false},
    {"banana", "Banana", false},
    {"cherry", "Cherry", true},
    {"\xc3\xa9"
     "clair",
     "Eclair", false},
};

// The char_height of the screen's font, from the trace line of its set_font.
int fontHeight(const std::vector<std::string>& trace) {
    for (const std::string& line : trace) {
        if (line.rfind("font ltn0.pgf ", 0) == 0) {
            return std::stoi(line.substr(line.rfind(' ') + 1));
        }
    }
    ADD_FAILURE() << "the trace sets no ltn0.pgf font";
    return 0;
}

// The drawing lines of one frame, without its "frame" and "clear" lines.
std::vector<std::string> drawingOfFrame(const std::vector<std::string>& trace, int frame) {
    std::vector<std::string> lines = e2e::traceOfFrame(trace, frame);
    if (lines.size() < 2) {
        ADD_FAILURE() << "frame " << frame << " is not in the trace";
        return {};
    }
    return std::vector<std::string>(lines.begin() + 2, lines.end());
}

// The start of the trace line of a title at (120, y + 37 - h/2): its width is the font's own.
std::string titlePrefix(int y, int charHeight) {
    return "text 120 " + std::to_string(y + 37 - charHeight / 2) + " ";
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

class LibrarySelection : public ::testing::Test {
protected:
    void makeTenNovels() {
        // Made in reverse so that the order on screen comes from the listing alone.
        for (auto entry = tenNovels.rbegin(); entry != tenNovels.rend(); ++entry) {
            root.writeInfo(entry->folder, "title=" + entry->title + "\n");
            if (entry->hasThumbnail) {
                root.copyPicture(entry->folder, thumbnailFixture, "thumbnail.png");
            }
        }
    }

    RunResult run(const std::string& padScript) {
        return runHanashi(
            {"--headless", "--root", root.path(), "--input", "-", "--trace", root.file("t.txt")}, padScript);
    }

    std::vector<std::string> trace() const { return e2e::readLines(root.file("t.txt")); }

    FixtureRoot root;
};

// Checks one entry of a frame's drawing: its box or thumbnail at (10, y), then its title.
void expectEntry(const std::vector<std::string>& drawing, size_t line, const CatalogueEntry& entry, int y,
                 int charHeight) {
    ASSERT_GT(drawing.size(), line + 1) << entry.title;
    if (entry.hasThumbnail) {
        EXPECT_EQ(drawing[line], "image 10 " + std::to_string(y) + " 64 48");
    } else {
        EXPECT_EQ(drawing[line],
                  "rect 10 " + std::to_string(y) + " 110 " + std::to_string(y + 75) + " 0xff000000");
    }
    const std::string& title = drawing[line + 1];
    EXPECT_EQ(title.rfind(titlePrefix(y, charHeight), 0), 0u) << title;
    EXPECT_TRUE(title.ends_with(" " + quoted(entry.title))) << title;
}

}  // namespace

TEST_F(LibrarySelection, NineDownsFromTheFirstOfTenShowTheLastThreeAboveTheMiddle) {
    makeTenNovels();
    std::string padScript;
    for (int press = 0; press < 9; ++press) {
        padScript += "press down\n";
    }
    const RunResult result = run(padScript);
    ASSERT_EQ(result.exitStatus, 0) << result.err;

    std::string expectedLog = "Scanning novels/ for novels\n";
    for (const CatalogueEntry& entry : tenNovels) {
        expectedLog += "Adding: novels/" + entry.folder + "\n";
    }
    EXPECT_EQ(result.out, expectedLog);

    const std::vector<std::string> lines = trace();
    const int charHeight = fontHeight(lines);
    // Nine presses take two frames each; the run ends one frame after them.
    const std::vector<std::string> last = drawingOfFrame(lines, 19);
    ASSERT_EQ(last.size(), 6u);
    expectEntry(last, 0, tenNovels[7], -72, charHeight);
    expectEntry(last, 2, tenNovels[8], 13, charHeight);
    expectEntry(last, 4, tenNovels[9], 98, charHeight);

    // The first press acts in the frame it is read: entry 1 is already in the middle.
    const std::vector<std::string> first = drawingOfFrame(lines, 1);
    ASSERT_EQ(first.size(), 8u);
    expectEntry(first, 0, tenNovels[0], 13, charHeight);
    expectEntry(first, 2, tenNovels[1], 98, charHeight);
    expectEntry(first, 4, tenNovels[2], 183, charHeight);
    expectEntry(first, 6, tenNovels[3], 268, charHeight);
}

TEST_F(LibrarySelection, WithoutNovelsFolderNoNovelsIsCentredAndButtonsAreIgnored) {
    std::filesystem::remove(root.file("novels"));
    const RunResult result =
        run("press cross\npress up\npress down\npress start\npress circle\npress triangle\n"
            "press square\npress left\npress right\npress l\npress r\npress select\nhold cross+down 3\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "Scanning novels/ for novels\n");

    const std::vector<std::string> lines = trace();
    const int charHeight = fontHeight(lines);
    const std::vector<std::string> first = drawingOfFrame(lines, 1);
    ASSERT_EQ(first.size(), 1u);
    const std::string prefix = "text ";
    ASSERT_EQ(first[0].rfind(prefix, 0), 0u) << first[0];
    // "text X Y W \"No Novels\"": X centres the measured width W, Y centres the line height.
    std::istringstream fields(first[0].substr(prefix.size()));
    int x = 0;
    int y = 0;
    int width = 0;
    fields >> x >> y >> width;
    EXPECT_GT(width, 0);
    EXPECT_EQ(x, (480 - width) / 2);
    EXPECT_EQ(y, (272 - charHeight) / 2);
    EXPECT_TRUE(first[0].ends_with(" " + quoted("No Novels"))) << first[0];

    // Every frame of the run draws that same line and nothing else.
    const int frames = 12 * 2 + 3 + 1;
    for (int frame = 2; frame <= frames; ++frame) {
        EXPECT_EQ(drawingOfFrame(lines, frame), first) << "frame " << frame;
    }
}

// The title drawn in the middle slot of each frame tells which entry is selected.
TEST_F(LibrarySelection, HoldingDownMovesOnceThenAtTheAutoRepeatPace) {
    makeTenNovels();
    const RunResult result = run("hold down 61\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;

    const std::vector<std::string> lines = trace();
    const std::string middlePrefix = titlePrefix(98, fontHeight(lines));
    auto selectedTitle = [&](int frame) {
        for (const std::string& line : drawingOfFrame(lines, frame)) {
            if (line.rfind(middlePrefix, 0) == 0) {
                return line.substr(line.find('"'));
            }
        }
        return std::string("none");
    };
    // Down goes down at read 1; the 40th unchanged read after it repeats, then every 10th.
    const std::vector<std::pair<int, int>> frameAndSelected = {
        {1, 1}, {2, 1}, {40, 1}, {41, 2}, {42, 2}, {50, 2}, {51, 3}, {60, 3}, {61, 4}, {62, 4},
    };
    for (const auto& [frame, selected] : frameAndSelected) {
        EXPECT_EQ(selectedTitle(frame), quoted(tenNovels[selected].title)) << "frame " << frame;
    }
}
