#pragma once
// Shared ground of the play screen's end-to-end tests: one novel "Story" under a fixture root,
// runs of the binary with a trace, and readers for the log and the trace of one frame.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"

namespace e2e {

// Stands for a log line "   - N ticks" with any N.
inline const std::string any_ticks = "<ticks>";

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream reader(text);
    for (std::string line; std::getline(reader, line);) {
        lines.push_back(line);
    }
    return lines;
}

// "   - N ticks" with N one or more decimal digits.
inline bool isTicksLine(std::string_view line) {
    constexpr std::string_view prefix = "   - ";
    constexpr std::string_view suffix = " ticks";
    if (!line.starts_with(prefix) || !line.ends_with(suffix) || line.size() == prefix.size() + suffix.size()) {
        return false;
    }
    const std::string_view digits = line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

inline void expectLogLines(const std::string& log, const std::vector<std::string>& expected) {
    const std::vector<std::string> lines = splitLines(log);
    ASSERT_EQ(lines.size(), expected.size()) << log;
    for (size_t index = 0; index < lines.size(); ++index) {
        if (expected[index] == any_ticks) {
            EXPECT_TRUE(isTicksLine(lines[index])) << "line " << index << ": " << lines[index];
        } else {
            EXPECT_EQ(lines[index], expected[index]) << "line " << index;
        }
    }
}

inline bool holdsLine(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

inline bool holdsLineEndingWith(const std::vector<std::string>& lines, const std::string& ending) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.ends_with(ending); });
}

class StoryRun : public ::testing::Test {
protected:
    void SetUp() override { root.writeInfo("Story", "title=Story\n"); }

    RunResult run(const std::string& padScript, const std::vector<std::string>& extraArguments = {}) {
        std::vector<std::string> arguments = {"--headless", "--root", root.path(), "--input", "-",
                                              "--trace", root.file("t.txt")};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        return runHanashi(arguments, padScript);
    }

    std::vector<std::string> frame(int number) const { return traceOfFrame(readLines(root.file("t.txt")), number); }

    FixtureRoot root;
};

inline const std::vector<std::string> start_log = {"Scanning novels/ for novels", "Adding: novels/Story"};

}  // namespace e2e
