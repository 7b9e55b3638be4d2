// An installed program has no novels/ beside it: it reads the reader's folder under
// $XDG_DATA_HOME, made on its first start with links to the demo novels installed beside it.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// An installed tree in a temporary folder: prefix/bin/hanashi, one demo novel in
// prefix/share/hanashi/novels, and an empty home folder for the reader.
class InstalledProgram : public ::testing::Test {
protected:
    void SetUp() override {
        place.writeFile("prefix/share/hanashi/novels/demo/info.txt", "title=Demo\n");
        place.writeFile("prefix/share/hanashi/novels/demo/script/main.scr", "text Hello from the demo\n");
        fs::create_directories(place.file("prefix/bin"));
        fs::create_directories(place.file("home"));
        fs::copy_file(HANASHI_BINARY, place.file("prefix/bin/hanashi"));
    }

    // Runs the installed program as a menu or a shell starts it, by its name on PATH, with only
    // the environment given. env runs the program's words as they stand: the bare name, or the
    // emulator that starts a build for another CPU.
    e2e::RunResult run(std::vector<std::string> environment, const std::vector<std::string>& arguments,
                       const std::string& padScript = "") const {
        std::vector<std::string> command = {"-i", "PATH=" + place.file("prefix/bin")};
        command.insert(command.end(), environment.begin(), environment.end());
        const e2e::ProgramStart program = e2e::builtProgram(place.file("prefix/bin/hanashi"), "hanashi");
        command.insert(command.end(), program.words.begin(), program.words.end());
        command.push_back("--headless");
        command.insert(command.end(), arguments.begin(), arguments.end());
        return e2e::runHanashi(command, padScript, 60s, e2e::hostProgram("/usr/bin/env", {}));
    }
    std::string home() const { return "HOME=" + place.file("home"); }
    std::string demos() const { return place.file("prefix/share/hanashi/novels"); }

    e2e::FixtureRoot place;
};

bool logHas(const e2e::RunResult& run, const std::string& line) {
    return run.out.find(line + "\n") != std::string::npos;
}

TEST_F(InstalledProgram, TheFirstStartLinksTheDemosIntoTheReadersFolderAndPlaysThem) {
    e2e::RunResult first = run({home()}, {"--input", "-"}, "press cross\n");
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    const std::string novels = place.file("home/.local/share/hanashi/novels");
    EXPECT_TRUE(logHas(first, "No novels/ beside the program; reading the novels in " + novels)) << first.out;
    EXPECT_TRUE(logHas(first, "Made " + novels + " with a link to each demo novel in " + demos()))
        << first.out;
    EXPECT_TRUE(logHas(first, "Adding: novels/demo")) << first.out;
    EXPECT_TRUE(logHas(first, "-- Executing Command 1 of 1...")) << first.out;
    EXPECT_EQ(fs::read_symlink(novels + "/demo"), fs::path(demos()) / "demo");

    // Later starts read the folder as the reader left it: a removed demo stays removed.
    fs::remove(novels + "/demo");
    e2e::RunResult later = run({home()}, {});
    ASSERT_EQ(later.exitStatus, 0) << later.err;
    EXPECT_TRUE(logHas(later, "No novels/ beside the program; reading the novels in " + novels)) << later.out;
    EXPECT_EQ(later.out.find("Made "), std::string::npos) << later.out;
    EXPECT_EQ(later.out.find("Adding:"), std::string::npos) << later.out;
}

TEST_F(InstalledProgram, TheReadersFolderFollowsXdgDataHomeWhenItIsAnAbsolutePath) {
    struct Case {
        const char* name;
        std::string dataHome;  // the value of XDG_DATA_HOME
        std::string novels;    // the folder the run reads
    };
    const Case cases[] = {
        {"an absolute path", place.file("data"), place.file("data/hanashi/novels")},
        {"a relative path is ignored", "data", place.file("home/.local/share/hanashi/novels")},
        {"an empty value is ignored", "", place.file("home/.local/share/hanashi/novels")},
    };
    for (const Case& c : cases) {
        e2e::RunResult result = run({home(), "XDG_DATA_HOME=" + c.dataHome}, {});
        ASSERT_EQ(result.exitStatus, 0) << c.name << ": " << result.err;
        EXPECT_TRUE(logHas(result, "No novels/ beside the program; reading the novels in " + c.novels))
            << c.name << ": " << result.out;
        EXPECT_TRUE(logHas(result, "Adding: novels/demo")) << c.name << ": " << result.out;
    }
}

TEST_F(InstalledProgram, NovelsBesideTheProgramOrARootLeaveTheHomeFolderAlone) {
    place.writeFile("prefix/bin/novels/local/info.txt", "title=Local\n");
    e2e::RunResult beside = run({home()}, {});
    ASSERT_EQ(beside.exitStatus, 0) << beside.err;
    EXPECT_TRUE(beside.out.starts_with("Scanning novels/ for novels\nAdding: novels/local\n")) << beside.out;

    fs::remove_all(place.file("prefix/bin/novels"));
    e2e::RunResult rooted = run({home()}, {"--root", place.path()});
    ASSERT_EQ(rooted.exitStatus, 0) << rooted.err;
    EXPECT_TRUE(rooted.out.starts_with("Scanning novels/ for novels\n")) << rooted.out;
    EXPECT_TRUE(fs::is_empty(place.file("home")));
}

TEST_F(InstalledProgram, AReadersFolderThatCannotBeMadeIsReported) {
    place.writeFile("data", "a file where the data folder would be");
    e2e::RunResult result = run({home(), "XDG_DATA_HOME=" + place.file("data")}, {});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("hanashi: cannot make the novels folder " + place.file("data/hanashi/novels")),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.out.find("Scanning"), std::string::npos) << result.out;
}

}  // namespace
