/*
 * Checks the console helpers against a real file system: directory listing, existence test, change
 * to the program's folder and the tick counter. The fixture gives each test a temporary folder and
 * restores the working folder afterwards, since that is shared by the whole process and several
 * tests move it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder of the test's own, removed with everything in it; the
// working folder is put back as it was.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { startFolder = fs::current_path(); }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time it is removed.
    void TearDown() override { fs::current_path(startFolder); }

    // The stream is a temporary, so the file is written and closed by the end of the statement.
    void makeFile(const std::string& name) { std::ofstream(folder / name) << "x"; }

    // Must stay declared before folder, which is initialised from it.
    support::TempFolder temporary{"hanashi-console"};
    fs::path folder = temporary.path();
    fs::path startFolder;
};

TEST_F(ConsoleTest, ListingHoldsDotAndDotDotAndIsInByteOrder) {
    for (const char* name : {"b", "a", "B", ".hidden", "\xc3\xa9t\xc3\xa9"}) {
        makeFile(name);
    }
    fs::create_directory(folder / "novel");
    // Byte order puts "." (0x2E) before "B" (0x42), "a" (0x61) and the accented name, whose first
    // byte is 0xC3.
    const std::vector<std::string> expected = {".", "..", ".hidden", "B",
                                               "a", "b",  "novel",   "\xc3\xa9t\xc3\xa9"};
    EXPECT_EQ(list_directory(folder.string()), expected);
}

// A folder that can be read lists at least its two dot entries, so an empty result marks a
// failure.
TEST_F(ConsoleTest, ListingOfAMissingFolderOrAFileIsEmpty) {
    makeFile("plain");
    EXPECT_TRUE(list_directory((folder / "missing").string()).empty());
    EXPECT_TRUE(list_directory((folder / "plain").string()).empty());
    EXPECT_TRUE(list_directory("").empty());
}

TEST_F(ConsoleTest, FileStatusAnswersWhetherAPathExists) {
    makeFile("info.txt");
    EXPECT_TRUE(file_status((folder / "info.txt").string()));
    EXPECT_TRUE(file_status(folder.string()));
    EXPECT_FALSE(file_status((folder / "missing.txt").string()));
    EXPECT_FALSE(file_status(""));
}

TEST_F(ConsoleTest, ProgramFolderIsThePathUpToItsLastSlash) {
    fs::create_directories(folder / "psp" / "game");
    // EBOOT.PBP is never created: only the text before the last slash matters. The comparison uses
    // the canonical path because the temporary folder may be reached through a symbolic link.
    EXPECT_TRUE(change_to_program_folder((folder / "psp" / "game" / "EBOOT.PBP").string()));
    EXPECT_EQ(fs::current_path(), fs::canonical(folder / "psp" / "game"));
}

TEST_F(ConsoleTest, ProgramInTheRootFolderMakesTheRootTheWorkingFolder) {
    // The last slash is also the first character, so the part before it is empty and has to be
    // taken as "/".
    EXPECT_TRUE(change_to_program_folder("/hanashi"));
    EXPECT_EQ(fs::current_path(), fs::path("/"));
}

TEST_F(ConsoleTest, ProgramPathWithoutSlashLeavesTheWorkingFolder) {
    fs::current_path(folder);
    // With no slash there is no folder to change to, and that counts as success.
    EXPECT_TRUE(change_to_program_folder("hanashi"));
    EXPECT_EQ(fs::current_path(), fs::canonical(folder));
}

TEST_F(ConsoleTest, MissingProgramFolderFailsAndLeavesTheWorkingFolder) {
    fs::current_path(folder);
    EXPECT_FALSE(change_to_program_folder((folder / "missing" / "hanashi").string()));
    EXPECT_EQ(fs::current_path(), fs::canonical(folder));
}

TEST(ConsoleTick, NeverGoesBack) {
    const uint64_t first = current_tick();
    const uint64_t second = current_tick();
    // Equality is allowed, as both readings may fall within one tick.
    EXPECT_GE(second, first);
    EXPECT_GT(first, 0u);
}

}  // namespace
