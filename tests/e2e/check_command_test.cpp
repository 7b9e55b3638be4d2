// hanashi check and hanashi new as an author runs them: findings on standard output, the exit
// status, the demo novels without an error, and a name in another case played and warned.

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/hanashi_run.h"
#include "e2e/player_e2e.h"

namespace e2e {
namespace {

// Runs the hanashi program as a separate process and judges it by its exit status and by what it
// prints. Most tests build a throwaway novel in a FixtureRoot, call runHanashi with the command
// line an author would type, then search the output split into lines. holdsLineWith serves where
// only part of a line is fixed, such as a severity or a prefix before a measured number. The exit
// statuses expected of check are 0 for a novel that passes, 1 for errors (or warnings under
// --werror) and 2 for a command line it does not accept. Failing expectations print the run's
// output, since the cause is seldom clear from the status alone.
bool holdsLineWith(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(CheckCommand, TheDemoNovelsHaveNoError) {
    // The root is the source tree itself, so this run reads the demo novels as they stand there:
    // an edit to one of them that brings in an error fails this test. Warnings may remain, as
    // --werror is not given.
    const RunResult run = runHanashi({"check", "--root", HANASHI_SOURCE_DIR});
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    const std::vector<std::string> lines = splitLines(run.out);
    // The colons and spaces on both sides match the severity field of a finding, so the bare word
    // "error" inside a message or a novel's text does not count.
    EXPECT_FALSE(holdsLineWith(lines, ": error: ")) << run.out;
    EXPECT_TRUE(holdsLineWith(lines, "novels/01-the-borrowed-umbrella: ")) << run.out;
    EXPECT_TRUE(holdsLineWith(lines, "  on the handheld: main memory at most ")) << run.out;
}

// One row of the exit status table. The name becomes the last part of the test's name, so it must
// be unique among the rows and hold only letters, digits and underscores.
struct ExitCase {
    const char* name;
    std::vector<std::string> options;
    const char* script;
    int status;
};

// Carries nothing but the parameter; each test builds its own folder, so the rows share no state.
class CheckExitStatus : public ::testing::TestWithParam<ExitCase> {};

TEST_P(CheckExitStatus, SaysWhetherTheNovelHasErrors) {
    const ExitCase& exit = GetParam();
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    // A novel without a thumbnail gets a warning of its own. Without this file the row that
    // suppresses its one warning would end with 1 under --werror instead of 0.
    root.writeFile("novels/Story/thumbnail.png", pngBytes(100, 75, 0, 0, 0));
    root.writeScript("Story", exit.script);
    std::vector<std::string> arguments = {"check", root.novelFolder("Story")};
    // The options follow the folder, so the row AnUnknownFormat runs as "check FOLDER --format
    // xml".
    arguments.insert(arguments.end(), exit.options.begin(), exit.options.end());
    const RunResult run = runHanashi(arguments);
    EXPECT_EQ(run.exitStatus, exit.status) << run.out << run.err;
}

// The rows with "jump 3" belong together: the same warning gives 0 by itself, 1 with --werror, and
// 0 again once the script's first line suppresses its rule. The rows with status 2 use a script
// without findings, so the status can come only from the options. The empty first argument leaves
// the test names without a prefix.
INSTANTIATE_TEST_SUITE_P(
    , CheckExitStatus,
    ::testing::Values(ExitCase{"NoFinding", {}, "text Hi\n", 0},
                      ExitCase{"AWarning", {}, "jump 3\ntext Hi\n", 0},
                      ExitCase{"AWarningWithWerror", {"--werror"}, "jump 3\ntext Hi\n", 1},
                      ExitCase{"AnError", {}, "bgload missing.png\ntext Hi\n", 1},
                      ExitCase{"AnUnknownOption", {"--fast"}, "text Hi\n", 2},
                      ExitCase{"AnUnknownFormat", {"--format", "xml"}, "text Hi\n", 2},
                      ExitCase{"AnUnknownFormatAfterEquals", {"--format=xml"}, "text Hi\n", 2},
                      ExitCase{"ASuppressedWarningWithWerror",
                               {"--werror"},
                               "# check: ignore unknown-command\njump 3\ntext Hi\n",
                               0}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

// With --handheld each page's commands are timed on the handheld's clock: a 1920 x 1080
// background takes it over a second, a warning at its line that --werror counts.
TEST(CheckCommand, HandheldTimesEachPageAndWarnsOfOneOverASecond) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeFile("novels/Story/thumbnail.png", pngBytes(100, 75, 0, 0, 0));
    root.writeFile("novels/Story/background/large.png", pngBytes(1920, 1080, 40, 90, 160));
    root.writeScript("Story", "text Hello\nbgload large.png\ntext Slow\n");
    const std::string folder = root.novelFolder("Story");

    const RunResult handheld = runHanashi({"check", folder, "--handheld", "--werror", "--quiet"});
    EXPECT_EQ(handheld.exitStatus, 1) << handheld.out << handheld.err;
    const std::vector<std::string> lines = splitLines(handheld.out);
    // Asserted rather than expected, because lines[0] is read next and must exist. Exactly one
    // line also shows that the quick first page gets no warning.
    ASSERT_EQ(lines.size(), 1u) << handheld.out;
    EXPECT_TRUE(lines[0].starts_with(folder + "/script/main.scr:2:1: warning: page 2's commands take "))
        << lines[0];
    EXPECT_TRUE(lines[0].ends_with("[slow-page]")) << lines[0];

    // The same novel without --handheld must give no finding at all, even with --werror: the page
    // times are judged only when asked for.
    const RunResult desktop = runHanashi({"check", folder, "--werror", "--quiet"});
    EXPECT_EQ(desktop.exitStatus, 0) << desktop.out << desktop.err;
    EXPECT_EQ(desktop.out, "");

    // --quiet is left off here because it drops the "novels" part of the document, where the page
    // times stand.
    const RunResult json = runHanashi({"check", folder, "--handheld", "--format", "json"});
    const nlohmann::json pages = nlohmann::json::parse(json.out)["novels"][0]["handheld_pages"];
    ASSERT_EQ(pages.size(), 2u) << json.out;
    EXPECT_EQ(pages[1]["line"], 2);
    EXPECT_EQ(pages[1]["last_line"], 3);
    EXPECT_GT(pages[1]["seconds"].get<double>(), 1.0);
    // The work is counted in pixels: 1920 x 1080 = 2,073,600 are decoded from the PNG, but only
    // 480 x 272 = 130,560 are written when it is scaled to the screen.
    EXPECT_EQ(pages[1]["work"]["png_pixels"], 1920 * 1080);
    EXPECT_EQ(pages[1]["work"]["scaled_pixels"], 480 * 272);
    EXPECT_LT(pages[0]["seconds"].get<double>(), 0.001);
}

TEST(CheckCommand, QuietPrintsTheFindingsOnlyAndJsonOneObject) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    // No thumbnail is written, on purpose: its absence is the single finding, which lets the whole
    // output be compared exactly.
    root.writeScript("Story", "text Hi\n");
    const std::string folder = root.novelFolder("Story");
    const RunResult quiet = runHanashi({"check", folder, "--quiet"});
    EXPECT_EQ(quiet.out,
              folder + ": warning: no thumbnail.png: the list shows a black box in its place [thumbnail]\n");
    // The object is left without its closing brace so that both forms can be built from it: "}"
    // ends the quiet document, while a comma and "novels" continue the full one. The finding
    // concerns the folder and no place in a script, so its line and column are 0.
    const std::string findings =
        "{\"findings\": [\n  {\"file\": \"" + folder +
        "\", \"line\": 0, \"column\": 0, \"severity\": \"warning\", \"rule\": "
        "\"thumbnail\", \"message\": \"no thumbnail.png: the list shows a black box in its "
        "place\", \"fix\": \"\"}\n]";
    // Both spellings of the option give the same document; --quiet leaves the summaries out.
    EXPECT_EQ(runHanashi({"check", folder, "--quiet", "--format=json"}).out, findings + "}\n");
    EXPECT_EQ(runHanashi({"check", folder, "--quiet", "--format", "json"}).out, findings + "}\n");
    const RunResult json = runHanashi({"check", folder, "--format=json"});
    // Only the start is compared, up to the memory peak, whose number is not pinned. "Hi" counts
    // as 1 word and 2 characters, and even so short a novel is given a reading time of 1 minute.
    EXPECT_TRUE(json.out.starts_with(
        findings + ",\n\"novels\": [\n  {\"folder\": \"" + folder +
        "\", \"novel\": true, \"title\": \"Story\", \"pages\": 1, \"words\": 1, "
        "\"characters\": 2, \"reading_minutes\": 1, \"suppressed\": 0, \"main_memory_peak\": "
        "{\"bytes\": "))
        << json.out;
}

TEST(CheckCommand, ARootWithoutNovelsIsAnErrorFinding) {
    FixtureRoot root;
    const RunResult run = runHanashi({"check", "--root", root.path(), "--quiet"});
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_EQ(run.out, "novels: error: no novel folder here: the list shows \"No Novels\" [not-a-novel]\n");
}

TEST(CheckCommand, AFolderThatIsNoNovelIsAnErrorFinding) {
    FixtureRoot root;
    // The folder is named but never made, so the check has to report it as a finding and end with
    // 1, not with the 2 of a wrong command line.
    const RunResult run = runHanashi({"check", root.file("nowhere")});
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_TRUE(
        holdsLine(splitLines(run.out), root.file("nowhere") + ": error: no such folder [not-a-novel]"))
        << run.out;
}

// The novels of the hostile-novel tests, checked at once: each gets findings, and the check
// neither crashes nor hangs on a FIFO where a file should be.
TEST(CheckCommand, HostileNovelsGetFindingsNotAFailure) {
    FixtureRoot root;
    root.writeInfo("Escaping", "title=Escaping\n");
    root.writeScript("Escaping", "bgload ../../secret.png\nsetimg /etc/passwd.png 0 0\ntext Still here\n");
    root.writeInfo("Folders", "title=Folders\n");
    // create_directories makes a folder called bg.png, so the name the script loads exists but
    // cannot be read as a file.
    std::filesystem::create_directories(root.file("novels/Folders/background/bg.png"));
    std::filesystem::create_directories(root.file("novels/Folders/thumbnail.png"));
    root.writeScript("Folders", "bgload bg.png\ntext Still here\n");
    root.writeInfo("Fifos", "title=Fifos\n");
    root.writeScript("Fifos", "bgload pipe.png\ntext Still here\n");
    std::filesystem::create_directories(root.file("novels/Fifos/background"));
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here ever does. A check that opened it without looking at its type first would wait forever.
    ASSERT_EQ(mkfifo(root.file("novels/Fifos/background/pipe.png").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(root.file("novels/Fifos/thumbnail.png").c_str(), 0600), 0);
    root.writeInfo("FifoScript", "title=Fifo script\n");
    std::filesystem::create_directories(root.file("novels/FifoScript/script"));
    ASSERT_EQ(mkfifo(root.file("novels/FifoScript/script/main.scr").c_str(), 0600), 0);
    root.writeInfo("LongLine", "title=Long line\n");
    // One word of 5 MiB, without a space at which the line could be broken.
    root.writeScript("LongLine", "text " + std::string(5 * 1024 * 1024, 'a') + "\n");
    // The folder's name holds a byte that is never valid in UTF-8 and ends in a line feed; the
    // title ends in a lone 0xE9, also invalid as UTF-8.
    root.writeInfo("Bytes \xFF\n", "title=Caf\xE9\n");
    root.writeScript("Bytes \xFF\n", "text \xE3\x81\x82 \xFF\xFE\n");

    // All the novels go through one run, so one that stopped the program would also lose the
    // findings of the others. The twenty seconds bound the run should it hang.
    const RunResult run =
        runHanashi({"check", "--root", root.path(), "--quiet"}, "", std::chrono::seconds(20));
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const std::vector<std::string> lines = splitLines(run.out);
    // Column 8 is where the file name starts: "bgload " takes the first seven.
    EXPECT_TRUE(
        holdsLine(lines,
                  "novels/Escaping/script/main.scr:1:8: error: bgload ../../secret.png: the name leads "
                  "outside the novel's folder, so the player refuses it [outside-novel]"))
        << run.out;
    EXPECT_TRUE(
        holdsLine(lines,
                  "novels/Folders/script/main.scr:1:8: error: bgload bg.png: background/bg.png cannot "
                  "be read (a folder, not a file) [unreadable-picture]"))
        << run.out;
    EXPECT_TRUE(
        holdsLine(lines,
                  "novels/Fifos/script/main.scr:1:8: error: bgload pipe.png: background/pipe.png cannot "
                  "be read (not a regular file) [unreadable-picture]"))
        << run.out;
    EXPECT_TRUE(holdsLine(lines,
                          "novels/FifoScript/script/main.scr: error: main.scr cannot be read (not a regular "
                          "file): the novel shows a black screen [script]"))
        << run.out;
    EXPECT_TRUE(holdsLineWith(lines, "novels/LongLine/script/main.scr:1:1: warning: the word \"aaaa"))
        << run.out;
    // A line feed in a folder's name cannot start a forged finding.
    EXPECT_TRUE(holdsLineWith(lines,
                              "novels/Bytes \\xFF\\x0A/script/main.scr:1:1: warning: the text is not valid "
                              "UTF-8"))
        << run.out;
}

TEST(CaseOfNames, APictureNamedInAnotherCaseIsPlayedLoggedAndWarned) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeFile("novels/Story/background/room.png", pngBytes(48, 27, 0, 0, 255));
    root.writeScript("Story", "bgload Room.png\ntext Here\n");
    // The input script comes from standard input ("--input -"), which is the text given after the
    // arguments. The trace goes to a file because the log on standard output is searched
    // separately.
    const RunResult play =
        runHanashi({"--headless", "--root", root.path(), "--input", "-", "--trace", root.file("t.txt")},
                   "press cross\n");
    EXPECT_EQ(play.exitStatus, 0) << play.err;
    EXPECT_TRUE(holdsLine(splitLines(play.out),
                          "Using novels/Story/background/room.png for "
                          "novels/Story/background/Room.png, whose name differs only in case"))
        << play.out;
    // The trace proves that the picture was drawn and not merely found: the 48 x 27 image fills
    // the 480 x 272 screen.
    EXPECT_TRUE(holdsLine(readLines(root.file("t.txt")), "image 0 0 480 272"));

    const RunResult check = runHanashi({"check", "--root", root.path(), "--quiet"});
    EXPECT_TRUE(
        holdsLine(splitLines(check.out),
                  "novels/Story/script/main.scr:1:8: warning: bgload Room.png: no such file in background/ "
                  "(room.png differs only in case) [case]"))
        << check.out;
}

TEST(CaseOfNames, AScriptAndAThumbnailNamedInAnotherCaseAreUsedAndLogged) {
    FixtureRoot root;
    root.writeInfo("Story", "title=Story\n");
    root.writeFile("novels/Story/Thumbnail.PNG", pngBytes(100, 75, 255, 0, 0));
    // The last argument names the script file, here with a capital M.
    root.writeScript("Story", "text Found\n", "Main.scr");
    const RunResult play =
        runHanashi({"--headless", "--root", root.path(), "--input", "-"}, "wait 1\npress cross\n");
    EXPECT_EQ(play.exitStatus, 0) << play.err;
    const std::vector<std::string> log = splitLines(play.out);
    EXPECT_TRUE(
        holdsLine(log,
                  "Using novels/Story/Thumbnail.PNG for novels/Story/thumbnail.png, whose name differs "
                  "only in case"))
        << play.out;
    EXPECT_TRUE(holdsLine(log,
                          "Using novels/Story/script/Main.scr for novels/Story/script/main.scr, whose name "
                          "differs only in case"))
        << play.out;
    // Shows that the script found under the other name was really run, not just logged.
    EXPECT_TRUE(holdsLine(log, "-- Executing Command 1 of 1...")) << play.out;
}

TEST(NewCommand, MakesANovelWithoutErrorsAndNeverWritesOverOne) {
    FixtureRoot root;
    const std::string folder = root.file("novels/my-story");
    const RunResult made = runHanashi({"new", folder, "My Story"});
    EXPECT_EQ(made.exitStatus, 0) << made.err;
    EXPECT_EQ(readLines(folder + "/info.txt"), std::vector<std::string>{"title=My Story"});
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/background"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/foreground"));
    // A new novel may have warnings but no errors, hence no --werror here.
    const RunResult check = runHanashi({"check", folder, "--quiet"});
    EXPECT_EQ(check.exitStatus, 0) << check.out;
    EXPECT_FALSE(holdsLineWith(splitLines(check.out), ": error: ")) << check.out;

    // The title is changed by hand first, so a second run that wrote info.txt again would show:
    // the file must still say "Mine" after the refusal.
    root.writeFile("novels/my-story/info.txt", "title=Mine\n");
    const RunResult again = runHanashi({"new", folder});
    EXPECT_EQ(again.exitStatus, 1);
    EXPECT_EQ(readLines(folder + "/info.txt"), std::vector<std::string>{"title=Mine"});
}

// The help names everything new makes, as a look at the made folder finds it.
TEST(NewCommand, HelpNamesEveryFileAndFolderItMakes) {
    const RunResult help = runHanashi({"new", "--help"});
    EXPECT_EQ(help.exitStatus, 0) << help.err;
    EXPECT_TRUE(help.out.starts_with("usage: hanashi new FOLDER [TITLE]\n")) << help.out;
    FixtureRoot root;
    const std::string folder = root.file("made");
    ASSERT_EQ(runHanashi({"new", folder}).exitStatus, 0);
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        // Folders get a trailing slash, so the help has to show them as folders: "background/",
        // not just "background".
        made.push_back(entry.is_directory() ? name + "/" : name);
    }
    // The five are info.txt, background/, foreground/, script/ and script/main.scr. The count
    // makes this test fail when new starts to make something more, and keeps the loop below from
    // passing on an empty list.
    ASSERT_EQ(made.size(), 5u);
    for (const std::string& name : made) {
        EXPECT_NE(help.out.find(name == "script/" ? "script/main.scr" : name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace e2e
