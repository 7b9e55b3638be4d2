// Where no window can be opened (no display, or a build without the desktop), the player says
// why in one line with a headless command that renders the same novels.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The suggested command as the shell must run it: a build for another CPU puts its emulator
// in front of the program file.
std::string runnable(std::string command) {
    std::string prefix;
    for (const std::string& word : e2e::builtProgram().words) {
        prefix += word + " ";
    }
    size_t program = command.find(HANASHI_BINARY);
    if (program != std::string::npos) {
        command.replace(program, std::string(HANASHI_BINARY).size(), prefix);
    }
    return command;
}

TEST(NoWindow, SaysWhyInOneLineWithAHeadlessCommandThatRuns) {
    e2e::FixtureRoot root;
    root.writeInfo("Tale", "title=Tale\n");
    root.writeScript("Tale", "text First page.\n");
    std::vector<std::string> words = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"};
    for (const std::string& word : e2e::builtProgram().words) {
        words.push_back(word);
    }
    e2e::RunResult run = e2e::runHanashi({"--root", root.path()}, "", std::chrono::seconds(60),
                                         e2e::hostProgram("/usr/bin/env", words));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(run.out.empty() || run.out.find("Scanning") == std::string::npos) << run.out;
    ASSERT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(HANASHI_NO_WINDOW_REASON), std::string::npos) << run.err;
    std::string marker = "run: ";
    size_t command = run.err.find(marker);
    ASSERT_NE(command, std::string::npos) << run.err;
    std::string suggestion = run.err.substr(command + marker.size());
    suggestion.pop_back();
    EXPECT_NE(suggestion.find("--headless --input - --screenshot last:shot.png"), std::string::npos)
        << suggestion;

    // Pasted into a shell in the caller's folder, it renders the first page of the novel.
    std::string shot = root.file("shot.png");
    std::string line =
        "cd " + root.path() + " && " + runnable(suggestion) + " > " + root.file("suggested.log") + " 2>&1";
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
    EXPECT_EQ(e2e::readPicture(shot).width, 480) << line;
    EXPECT_NE(readAll(root.file("suggested.log")).find("-- Executing Command 1 of 1..."), std::string::npos);
}

}  // namespace
