// --warp end to end: the novel opens at the page that holds the line, with the pixels a reader
// has there after turning every page before it, whether the script is named from the working
// folder or whole; a bad value is a bad command line.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/player_e2e.h"
#include "e2e/storyboard_e2e.h"

namespace {

using e2e::fileBytes;
using e2e::RunResult;
using e2e::StoryRun;

// The 45 text lines, five picture commands and one comment line make a script of 51 lines. The
// tests below spell out that total in the log lines and in one error message, so a change to the
// pages must change those strings too.
constexpr int page_count = 45;
constexpr int warped_page = 40;

// Forty-five pages; the pictures change on pages 1, 20, 38 and 40, so that page 40 shows the
// second background, a foreground set on page 38 and one set on the page itself.
struct FortyFivePages {
    std::string script;
    // With the pages as built here these come to 44 and 46: page 40 is a comment line, a picture
    // command and its text.
    int firstLineOfWarpedPage = 0;  // lines from 1
    int lastLineOfWarpedPage = 0;
};

FortyFivePages fortyFivePages() {
    FortyFivePages pages;
    int line = 0;
    // Each call must add exactly one line, since the counter goes up by one whatever the text
    // holds; a line feed inside the text would put the recorded line numbers out of step with the
    // script.
    auto add = [&](const std::string& text) {
        pages.script += text + "\n";
        ++line;
    };
    for (int page = 1; page <= page_count; ++page) {
        if (page == warped_page) {
            // The counter holds the lines already written, 43 at this point, so the page's first
            // line is the next one, 44.
            pages.firstLineOfWarpedPage = line + 1;
        }
        if (page == 1) {
            add("bgload red.png");
        } else if (page == 20) {
            add("bgload green.png");
            add("setimg blue.png 10 12");
        } else if (page == 38) {
            add("setimg blue.png 60 40");
        } else if (page == warped_page) {
            add("# the page the test opens");
            add("setimg blue.png 200 100");
        }
        add("text Page " + std::to_string(page));
        if (page == warped_page) {
            // Read after the text was added, the counter is the number of that text line itself,
            // 46.
            pages.lastLineOfWarpedPage = line;
        }
    }
    return pages;
}

class WarpRun : public StoryRun {
protected:
    void SetUp() override {
        StoryRun::SetUp();
        writeColouredPictures();
        root.writeScript("Story", pages.script);
    }

    // This build's hanashi, started in the fixture's root folder.
    RunResult runInRoot(const std::vector<std::string>& arguments) {
        const e2e::ProgramStart built = e2e::builtProgram();
        std::vector<std::string> words = {"/usr/bin/env", "--chdir=" + root.path(), built.file};
        // The first word is the program's own name, which built.file has already supplied, so only
        // the words after it are copied.
        words.insert(words.end(), built.words.begin() + 1, built.words.end());
        return e2e::runHanashi(arguments, "", std::chrono::seconds(60),
                               e2e::hostProgram("/usr/bin/env", words));
    }

    std::string scriptPath() const { return root.file("novels/Story/script/main.scr"); }

    // Initialised when the fixture is constructed, before SetUp writes the script from it.
    FortyFivePages pages = fortyFivePages();
};

TEST_F(WarpRun, OpensThePageOfTheLineWithThePixelsOfTurningEveryPageBeforeIt) {
    std::string presses;
    for (int press = 0; press < warped_page; ++press) {
        presses += "press cross\n";  // the first opens the novel, the other 39 turn its pages
    }
    // This screenshot, reached by reading normally, is the reference for every warped run below.
    const RunResult read = run(presses, {"--screenshot", "last:" + root.file("read.png")});
    ASSERT_EQ(read.exitStatus, 0) << read.err;
    const std::string readBytes = fileBytes(root.file("read.png"));
    ASSERT_FALSE(readBytes.empty());

    struct Case {
        std::string script;
        int line;
    };
    // The cases take each line of page 40 once or more: 44 is the comment, 45 the picture command
    // and 46 the text. All must open the same page. The last two paths are relative, one of them
    // with a step through "..", and resolve only from the fixture's root.
    const std::vector<Case> cases = {
        {scriptPath(), pages.firstLineOfWarpedPage},
        {scriptPath(), pages.lastLineOfWarpedPage},
        {"novels/Story/script/main.scr", pages.firstLineOfWarpedPage + 1},
        {"./novels/Story/script/../script/main.scr", pages.lastLineOfWarpedPage},
    };
    for (const Case& warp : cases) {
        SCOPED_TRACE(warp.script + ":" + std::to_string(warp.line));
        const std::string shot = root.file("warped.png");
        const RunResult warped =
            runInRoot({"--headless", "--root", root.path(), "--input", "-", "--warp",
                       warp.script + ":" + std::to_string(warp.line), "--screenshot", "last:" + shot});
        ASSERT_EQ(warped.exitStatus, 0) << warped.err;
        // The files are compared whole, and through EXPECT_TRUE so that a failure does not print
        // two PNG files into the log.
        EXPECT_TRUE(fileBytes(shot) == readBytes) << "the screen differs from that of 39 presses";
        const std::string commands = " of 51...";
        const std::string first = std::to_string(pages.firstLineOfWarpedPage);
        const std::string before = std::to_string(pages.firstLineOfWarpedPage - 1);
        EXPECT_NE(warped.out.find("-- Executing Command " + first + commands), std::string::npos)
            << warped.out;
        EXPECT_EQ(warped.out.find("-- Executing Command " + before + commands), std::string::npos)
            << "the pages before it are not played: " << warped.out;
    }
}

TEST_F(WarpRun, ABadValueIsABadCommandLine) {
    // This file lies in a real novel's script folder under another name, while the next has the
    // right name and folder but lies outside novels/. Both exist, so they get past the check for
    // an absent file and must be refused for what they are.
    root.writeFile("novels/Story/script/other.scr", "text Other\n");
    root.writeFile("loose/script/main.scr", "text Loose\n");
    struct Case {
        std::string value;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", "--warp needs a value"},
        {"main.scr", "--warp needs FILE:LINE, not 'main.scr'"},
        {scriptPath() + ":", "--warp needs FILE:LINE, not '" + scriptPath() + ":'"},
        {scriptPath() + ":0", "--warp needs FILE:LINE, not '" + scriptPath() + ":0'"},
        {scriptPath() + ":-3", "--warp needs FILE:LINE, not '" + scriptPath() + ":-3'"},
        {scriptPath() + ":4x", "--warp needs FILE:LINE, not '" + scriptPath() + ":4x'"},
        {":12", "--warp needs FILE:LINE, not ':12'"},
        {root.file("novels/Story/script/gone.scr:1"),
         "--warp: there is no script file " + root.file("novels/Story/script/gone.scr")},
        {root.file("novels/Story/script:1"),
         "--warp: there is no script file " + root.file("novels/Story/script")},
        {root.file("novels/Story/script/other.scr:1"),
         "--warp: " + root.file("novels/Story/script/other.scr") +
             " is not a novel's start script (NOVEL_FOLDER/script/main.scr)"},
        {root.file("loose/script/main.scr:1"),
         "--warp: " + root.file("loose/script/main.scr") +
             " is not a novel's start script (NOVEL_FOLDER/script/main.scr)"},
        {root.file("novels/Story/info.txt:1"),
         "--warp: " + root.file("novels/Story/info.txt") +
             " is not a novel's start script (NOVEL_FOLDER/script/main.scr)"},
        {scriptPath() + ":" + std::to_string(pages.lastLineOfWarpedPage + 100),
         "--warp: " + scriptPath() + " has 51 lines, no line " +
             std::to_string(pages.lastLineOfWarpedPage + 100)},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.value);
        const RunResult result = run("", {"--warp", bad.value});
        EXPECT_EQ(result.exitStatus, 2);
        // The line feed and the usage text follow the message directly, so the message has to be
        // complete and not merely begin as expected.
        EXPECT_TRUE(result.err.starts_with("hanashi: " + bad.message + "\nusage: hanashi")) << result.err;
        EXPECT_TRUE(result.out.empty()) << "nothing is played: " << result.out;
    }
}

}  // namespace
