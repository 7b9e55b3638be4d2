#pragma once
// Shared ground of the play screen's end-to-end tests: one novel "Story" under a fixture root,
// runs of the binary with a trace, and readers for the log and the trace of one frame.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"
#include "log_lines.h"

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
};

inline const std::vector<std::string> start_log = {"Scanning novels/ for novels", "Adding: novels/Story"};

}  // namespace e2e
