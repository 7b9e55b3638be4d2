// hanashi publish: the folder it writes for a web host, what stops it, and its command line.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"
#include "e2e/storyboard_e2e.h"

namespace e2e {
namespace {

// Runs the publish command on a small novel and compares the site folder it leaves, its messages
// and its exit status. The fixture's tests need the web player beside the program and are skipped
// where it has not been built. The command line cases use a fixture of their own without that
// condition, so they run either way. The exit statuses keep the outcomes apart: 0 for a published
// site, 1 when the check stops it and 2 for a command line that is refused.
bool webPlayerBuilt() {
    return std::filesystem::exists(std::filesystem::path(HANASHI_BINARY).parent_path() / "web" /
                                   "hanashi.wasm");
}

class PublishCommand : public ::testing::Test {
protected:
    void SetUp() override {
        if (!webPlayerBuilt()) {
            // Leaves SetUp at once, and googletest then does not run the test's body, so nothing
            // below may be relied on in a skipped test.
            GTEST_SKIP() << "the web player is not built; tools/build-web builds it";
        }
        root.writeInfo("Story", "title=Story\n");
        root.writeFile("novels/Story/background/room.png", pngBytes(48, 27, 10, 20, 30));
    }

    // The site folder is not made by the fixture, so its presence after a run shows that the
    // command wrote something. Extra options go after the required ones.
    RunResult publish(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments = {"publish", root.file("novels/Story"), "--out",
                                              root.file("site")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return runHanashi(arguments);
    }

    FixtureRoot root;
};

TEST_F(PublishCommand, WritesThePlayerTheFontsAndTheNovelsFilesThatItsListNames) {
    root.writeScript("Story", "bgload room.png\ntext Hello\n");
    const RunResult run = publish();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    // The three files counted are the novel's picture, info.txt and script; the fonts and the
    // player's own files are not in the number.
    EXPECT_NE(run.out.find("Published 1 novel (3 files) to " + root.file("site") +
                           " with the fonts DejaVuSans.ttf;"),
              std::string::npos)
        << run.out;
    for (const char* file : {"index.html", "hanashi.js", "hanashi.wasm"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(root.file("site/") + file)) << file;
    }
    // Compared byte for byte, so order and spacing count too: the novel's files by path, then the
    // fonts. The player's own three files are not listed.
    EXPECT_EQ(fileBytes(root.file("site/files.json")),
              "[\"novels/Story/background/room.png\", \"novels/Story/info.txt\", "
              "\"novels/Story/script/main.scr\", \"fonts/DejaVuSans.ttf\", \"fonts/faces.txt\"]\n");
    EXPECT_EQ(fileBytes(root.file("site/fonts/faces.txt")), "DejaVuSans.ttf 0\n");
    EXPECT_EQ(fileBytes(root.file("site/novels/Story/script/main.scr")), "bgload room.png\ntext Hello\n");
}

TEST_F(PublishCommand, CarriesTheFaceOfTheCharactersDejaVuSansLacks) {
    // The escapes spell UTF-8 characters outside DejaVuSans.ttf; they alone bring the second font
    // into the site.
    root.writeScript("Story", "text \xE3\x82\x80\xE3\x81\x8B\xE3\x81\x97\n");
    const RunResult run = publish();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_EQ(fileBytes(root.file("site/fonts/faces.txt")), "DejaVuSans.ttf 0\nwqy-microhei.ttc 0\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(root.file("site/fonts/wqy-microhei.ttc")));
}

TEST_F(PublishCommand, StopsAtTheChecksErrorsUnlessForced) {
    root.writeScript("Story", "bgload nothere.png\ntext Hello\n");
    const RunResult stopped = publish();
    EXPECT_EQ(stopped.exitStatus, 1);
    // The check's finding, with the script line of the missing picture, goes to standard output,
    // while the refusal goes to standard error.
    EXPECT_NE(stopped.out.find("main.scr:1"), std::string::npos) << stopped.out;
    EXPECT_NE(stopped.err.find("hanashi check found errors; mend them, or publish anyway with --force"),
              std::string::npos)
        << stopped.err;
    // Has to be checked before the forced run, which creates this very folder.
    EXPECT_FALSE(std::filesystem::exists(root.file("site")));

    const RunResult forced = publish({"--force"});
    EXPECT_EQ(forced.exitStatus, 0) << forced.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(root.file("site/files.json")));
}

TEST_F(PublishCommand, LeavesOutALinkOutOfTheNovelsFolder) {
    root.writeScript("Story", "text Hello\n");
    // Lies inside the fixture root but outside novels/Story, which is enough to make the link one
    // that leaves the novel.
    root.writeFile("private.png", pngBytes(4, 4, 1, 2, 3));
    // create_symlink makes no parent folders, and the fixture has only written to background.
    std::filesystem::create_directories(root.file("novels/Story/foreground"));
    std::filesystem::create_symlink(root.file("private.png"), root.file("novels/Story/foreground/x.png"));
    const RunResult run = publish({"--force"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("Left out " + root.file("novels/Story") +
                           "/foreground/x.png (a link out of the novel's folder)"),
              std::string::npos)
        << run.out;
    EXPECT_FALSE(std::filesystem::exists(root.file("site/novels/Story/foreground/x.png")));
    // The list has to agree with the folder: a name left in it would point to a file that was not
    // copied.
    EXPECT_EQ(fileBytes(root.file("site/files.json")).find("x.png"), std::string::npos);
}

struct BadCommandLine {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

class PublishCommandLine : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(PublishCommandLine, IsRefusedWithItsFaultAndTheUsage) {
    const RunResult run = runHanashi(GetParam().arguments);
    EXPECT_EQ(run.exitStatus, 2);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the error output begins with the message and the usage. The rest of the usage text is left
    // open.
    EXPECT_EQ(run.err.rfind(std::string("hanashi: ") + GetParam().message + "\nusage: hanashi publish ", 0),
              0u)
        << run.err;
}

// The unknown option case also lacks --out, so it pins down which of the two faults is reported.
// The folder n is a mere word: these faults are reported without a word about the folder itself.
INSTANTIATE_TEST_SUITE_P(
    Faults, PublishCommandLine,
    ::testing::Values(
        BadCommandLine{"NoFolder", {"publish", "--out", "x"}, "publish needs a NOVEL_FOLDER"},
        BadCommandLine{"NoOut", {"publish", "n"}, "publish needs --out DIR"},
        BadCommandLine{"OutWithoutValue", {"publish", "n", "--out"}, "--out needs a value"},
        BadCommandLine{
            "OutTwice", {"publish", "n", "--out", "a", "--out", "b"}, "--out is given more than once"},
        BadCommandLine{"UnknownOption", {"publish", "n", "--bogus"}, "unknown option '--bogus'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
