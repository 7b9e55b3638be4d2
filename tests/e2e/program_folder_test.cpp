// Without --root the novels are those beside the program file, wherever it is started from.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"

namespace {

using namespace std::chrono_literals;

// A root with one novel and a copy of the program beside its novels/.
class ProgramBesideNovels : public ::testing::Test {
protected:
    void SetUp() override {
        root.writeInfo("demo", "title=Demo\n");
        root.writeScript("demo", "text Hello\n");
        std::filesystem::copy_file(HANASHI_BINARY, root.file("hanashi"));
    }

    e2e::FixtureRoot root;
};

TEST_F(ProgramBesideNovels, APathToTheProgramFindsItsNovels) {
    e2e::RunResult run = e2e::runHanashi({"--headless"}, "", 60s, e2e::builtProgram(root.file("hanashi")));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("Adding: novels/demo"), std::string::npos) << run.out;
}

TEST_F(ProgramBesideNovels, AProgramFoundThroughPathFindsItsNovels) {
    // A shell starts a program it found through PATH by its bare name, so the program's own
    // argument holds no folder.
    e2e::RunResult run =
        e2e::runHanashi({"--headless"}, "", 60s, e2e::builtProgram(root.file("hanashi"), "hanashi"));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("Adding: novels/demo"), std::string::npos) << run.out;
}

TEST_F(ProgramBesideNovels, RootWinsOverTheProgramFolder) {
    e2e::FixtureRoot other;
    e2e::RunResult run = e2e::runHanashi({"--headless", "--root", other.path()}, "", 60s,
                                         e2e::builtProgram(root.file("hanashi")));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out.find("Adding:"), std::string::npos) << run.out;
}

}  // namespace
