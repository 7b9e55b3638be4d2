#pragma once
// Shared ground of the play screen's end-to-end tests: one novel "Story" under a fixture root,
// runs of the binary with a trace, and readers for the log and the trace of one frame.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"
#include "log_lines.h"
#include "platform/decode/png_writer.h"

namespace e2e {

inline bool holdsLine(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

inline bool holdsLineEndingWith(const std::vector<std::string>& lines, const std::string& ending) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.ends_with(ending); });
}

class StoryRun : public ::testing::Test {
protected:
    void SetUp() override { root.writeInfo("Story", "title=Story\n"); }

    RunResult run(const std::string& padScript, const std::vector<std::string>& extraArguments = {}) {
        std::vector<std::string> arguments = {"--headless", "--root",  root.path(),       "--input",
                                              "-",          "--trace", root.file("t.txt")};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        return runHanashi(arguments, padScript);
    }

    std::vector<std::string> frame(int number) const {
        return traceOfFrame(readLines(root.file("t.txt")), number);
    }

    FixtureRoot root;

    // Story's pictures: red and green 256 x 192 backgrounds and a blue 40 x 30 foreground.
    void writeColouredPictures() const {
        const std::string story = root.novelFolder("Story");
        std::filesystem::create_directories(story + "/background");
        std::filesystem::create_directories(story + "/foreground");
        const std::vector<uint16_t> red(256 * 192, 0xF800);
        const std::vector<uint16_t> green(256 * 192, 0x07E0);
        const std::vector<uint16_t> blue(40 * 30, 0x001F);
        ASSERT_TRUE(write_png_file(story + "/background/red.png", red.data(), 256, 192));
        ASSERT_TRUE(write_png_file(story + "/background/green.png", green.data(), 256, 192));
        ASSERT_TRUE(write_png_file(story + "/foreground/blue.png", blue.data(), 40, 30));
    }
};

inline const std::vector<std::string> start_log = {"Scanning novels/ for novels", "Adding: novels/Story"};

}  // namespace e2e
