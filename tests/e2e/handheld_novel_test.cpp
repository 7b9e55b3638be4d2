// One novel that meets every limit of the handheld, played with --handheld, checked with
// check --handheld and drawn with storyboard --handheld: the three tell the same story.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"
#include "e2e/storyboard_e2e.h"
#include "log_lines.h"

namespace e2e {
namespace {

// The script's pages end at its waiting texts: lines 2, 5, 20, 24 and 25.
const char* const limits_script =
    "bgload huge.png\n"
    "text A background of 4000 x 3000.\n"
    "bgload room.png\n"
    "setimg tall.png 0 0\n"
    "text A character of 800 x 1000.\n"
    "setimg small.png 0 0\n"
    "setimg small.png 20 0\n"
    "setimg small.png 40 0\n"
    "setimg small.png 60 0\n"
    "setimg small.png 80 0\n"
    "setimg small.png 100 0\n"
    "setimg small.png 120 0\n"
    "setimg small.png 140 0\n"
    "setimg small.png 160 0\n"
    "setimg small.png 180 0\n"
    "setimg small.png 200 0\n"
    "setimg small.png 220 0\n"
    "setimg small.png 240 0\n"
    "setimg small.png 260 0\n"
    "text Fourteen foregrounds piled.\n"
    "bgload room.png\n"
    "setimg photo.jpeg 0 0\n"
    "setimg Girl.png 300 0\n"
    "text A JPEG named .jpeg, and a name in another case.\n"
    "text Hello \xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF world\n";
constexpr int limits_pages = 5;

void writeLimitsNovel(const FixtureRoot& root) {
    root.writeInfo("Limits", "title=Limits\n");
    root.writeScript("Limits", limits_script);
    root.writeFile("novels/Limits/background/huge.png", pngBytes(4000, 3000, 40, 40, 90));
    root.writeFile("novels/Limits/background/room.png", pngBytes(480, 272, 90, 60, 30));
    root.writeFile("novels/Limits/foreground/tall.png", pngBytes(800, 1000, 200, 30, 30));
    root.writeFile("novels/Limits/foreground/small.png", pngBytes(200, 400, 30, 200, 30));
    root.writeFile("novels/Limits/foreground/girl.png", pngBytes(100, 200, 30, 30, 200));
    root.writeFile("novels/Limits/foreground/photo.jpeg", "\xFF\xD8\xFF");
}

// A --handheld headless reader presses Cross once a page, two frames apart, saving the screen
// at each stop: the frame after the k-th press shows page k.
RunResult handheldRun(const FixtureRoot& root, std::vector<std::string>& shots) {
    std::vector<std::string> arguments = {"--headless", "--handheld", "--root", root.path(), "--input", "-"};
    std::string padScript;
    for (int page = 1; page <= limits_pages; ++page) {
        padScript += "press cross\n";
        shots.push_back(root.file("shot-" + std::to_string(page) + ".png"));
        arguments.insert(arguments.end(),
                         {"--screenshot", std::to_string(2 * page - 1) + ":" + shots.back()});
    }
    return runHanashi(arguments, padScript);
}

// The log's refused pictures by the script line of the command each follows, with the figures
// of a refusal for memory ("needs ... are free"), empty for any other.
std::map<int, std::string> refusalsInTheLog(const std::string& log) {
    std::map<int, std::string> refusals;
    int command = 0;
    for (const std::string& line : splitLines(log)) {
        if (std::sscanf(line.c_str(), "-- Executing Command %d of", &command) == 1) {
            continue;
        }
        if (!line.starts_with("Couldn't load picture: ")) {
            continue;
        }
        const std::size_t needs =
            line.find("(needs ") != std::string::npos ? line.find("(needs ") + 1 : line.find(": needs ") + 2;
        const std::size_t free = line.find(" are free)");
        refusals[command] = free == std::string::npos ? "" : line.substr(needs, free + 9 - needs);
    }
    return refusals;
}

struct CheckFinding {
    int line;
    std::string rule;
    std::string message;
};

std::vector<CheckFinding> checkFindings(const std::string& out) {
    std::vector<CheckFinding> findings;
    const std::string script = "/script/main.scr:";
    for (const std::string& line : splitLines(out)) {
        const std::size_t at = line.find(script);
        const std::size_t rule = line.rfind(" [");
        if (at == std::string::npos || rule == std::string::npos) {
            continue;
        }
        const int number = std::stoi(line.substr(at + script.size()));
        findings.push_back({number, line.substr(rule + 2, line.size() - rule - 3), line});
    }
    return findings;
}

// The figures of a memory finding, "needs ... are free".
std::string figuresOf(const std::string& message) {
    const std::size_t needs = message.find("needs ");
    const std::size_t free = message.find(" are free", needs);
    return message.substr(needs, free + std::strlen(" are free") - needs);
}

TEST(HandheldNovel, TheRunsRefusalsAreChecksFindingsWithTheSameFigures) {
    FixtureRoot root;
    writeLimitsNovel(root);
    std::vector<std::string> shots;
    const RunResult run = handheldRun(root, shots);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const RunResult check = runHanashi({"check", "--handheld", root.novelFolder("Limits")});
    std::map<int, std::string> found;
    for (const CheckFinding& finding : checkFindings(check.out)) {
        if (finding.rule == "video-memory" || finding.rule == "main-memory") {
            found[finding.line] = figuresOf(finding.message);
        } else if (finding.rule == "extension") {
            found[finding.line] = "";
        }
    }
    const std::map<int, std::string> logged = refusalsInTheLog(run.out);
    // The background, the tall character, the piled foregrounds past the video memory and the
    // .jpeg file.
    ASSERT_GE(logged.size(), 4u) << run.out;
    EXPECT_TRUE(logged.at(1).starts_with("needs 32.0 MiB of main memory while it loads; ")) << logged.at(1);
    EXPECT_EQ(logged.at(4), "needs 2.0 MiB of video memory while it loads; 1.4 MiB are free");
    EXPECT_EQ(logged.at(22), "");
    EXPECT_EQ(logged, found) << run.out << check.out;
}

struct DifferenceCase {
    int page;
    const char* rule;  // of the finding the page is marked with; empty for none
};

TEST(HandheldNovel, TheHandheldStoryboardIsTheHandheldRunAndMarksWhereItDiffers) {
    FixtureRoot root;
    writeLimitsNovel(root);
    const RunResult board =
        runStoryboard({root.novelFolder("Limits"), "--out", root.file("board"), "--handheld"});
    ASSERT_EQ(board.exitStatus, 0) << board.err;
    std::vector<std::string> shots;
    ASSERT_EQ(handheldRun(root, shots).exitStatus, 0);
    for (int page = 1; page <= limits_pages; ++page) {
        const std::string drawn = fileBytes(root.file("board/" + pageName(page)));
        ASSERT_FALSE(drawn.empty()) << "page " << page;
        EXPECT_TRUE(drawn == fileBytes(shots[static_cast<std::size_t>(page) - 1])) << "page " << page;
    }
    EXPECT_FALSE(std::filesystem::exists(root.file("board/" + pageName(limits_pages + 1))));

    const std::string html = fileBytes(root.file("board/index.html"));
    const std::vector<DifferenceCase> differences = {
        {1, "main-memory"}, {2, "video-memory"}, {3, "video-memory"}, {4, ""}, {5, "latin"}};
    for (const DifferenceCase& difference : differences) {
        const std::size_t id = html.find(" id=\"page-" + std::to_string(difference.page) + "\"");
        ASSERT_NE(id, std::string::npos) << difference.page;
        const std::size_t start = html.rfind("<section", id);
        const std::string section = html.substr(start, html.find("</section>", start) - start);
        const std::size_t mark = section.find("<p class=\"differs-on-handheld\">");
        if (*difference.rule == '\0') {
            EXPECT_EQ(mark, std::string::npos) << section;
            continue;
        }
        ASSERT_NE(mark, std::string::npos) << difference.page << ":\n" << section;
        EXPECT_NE(section.find(" differs-on-handheld\""), std::string::npos) << section;
        const std::string marked = section.substr(mark, section.find("</ul>", mark) - mark);
        EXPECT_NE(marked.find(std::string("[") + difference.rule + "]"), std::string::npos) << marked;
    }
}

// The desktop's storyboard of the same novel shows what the handheld refuses.
TEST(HandheldNovel, TheDesktopStoryboardShowsWhatTheHandheldRefuses) {
    FixtureRoot root;
    writeLimitsNovel(root);
    ASSERT_EQ(runStoryboard({root.novelFolder("Limits"), "--out", root.file("desktop")}).exitStatus, 0);
    ASSERT_EQ(
        runStoryboard({root.novelFolder("Limits"), "--out", root.file("handheld"), "--handheld"}).exitStatus,
        0);
    // Page 4 holds only what both show: a .jpeg refused and a name found whatever its case.
    for (int page = 1; page <= limits_pages; ++page) {
        EXPECT_EQ(fileBytes(root.file("desktop/" + pageName(page))) ==
                      fileBytes(root.file("handheld/" + pageName(page))),
                  page == 4)
            << "page " << page;
    }
    EXPECT_EQ(fileBytes(root.file("desktop/index.html")).find("differs-on-handheld\">"), std::string::npos);
}

struct MeasureCase {
    const char* name;
    std::vector<std::string> options;
    bool longWord;  // whether check finds the word too wide for the screen
};

// A word of 80 kana is wider than the screen where it is drawn, and nothing on the handheld.
TEST(HandheldNovel, CheckForTheHandheldMeasuresTextAsTheHandheldDrawsIt) {
    FixtureRoot root;
    root.writeInfo("Kana", "title=Kana\n");
    std::string word;
    for (int character = 0; character < 80; ++character) {
        word += "\xE3\x81\x82";
    }
    root.writeScript("Kana", "text " + word + "\n");
    const std::vector<MeasureCase> cases = {{"OnTheDesktop", {}, true},
                                            {"ForTheHandheld", {"--handheld"}, false}};
    for (const MeasureCase& test : cases) {
        std::vector<std::string> arguments = {"check", root.novelFolder("Kana")};
        arguments.insert(arguments.end(), test.options.begin(), test.options.end());
        const RunResult check = runHanashi(arguments);
        std::set<std::string> rules;
        for (const CheckFinding& finding : checkFindings(check.out)) {
            rules.insert(finding.rule);
        }
        EXPECT_TRUE(rules.contains("latin")) << test.name << "\n" << check.out;
        EXPECT_EQ(rules.contains("long-word"), test.longWord) << test.name << "\n" << check.out;
    }
}

}  // namespace
}  // namespace e2e
