// Output that takes its target's place only once complete: an unfinished or failed one leaves
// the older file and no part of itself.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/replacing_file.h"

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts direct entries, so a leftover temporary file shows up as one more than expected.
std::size_t entries_in(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Each test starts with a folder holding only shot.png with the text "older". The folder member
// must stay declared ahead of target, which is built from it.
class ReplacingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        std::ofstream(target) << "older";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    const std::string folder = fixtures::temp_path("replacing");
    const std::string target = folder + "/shot.png";
};

TEST_F(ReplacingFileTest, TakesTheTargetsPlaceOnlyWhenItIsComplete) {
    ReplacingFile output(target);
    ASSERT_TRUE(output.ready());
    // The unfinished file lies beside its target because a rename works only within one file
    // system.
    EXPECT_EQ(std::filesystem::path(output.path()).parent_path(), std::filesystem::path(folder));
    std::ofstream(output.path()) << "newer";
    EXPECT_EQ(text_of(target), "older");
    ASSERT_TRUE(output.replaceTarget());
    EXPECT_EQ(text_of(target), "newer");
    EXPECT_EQ(entries_in(folder), 1u);
}

TEST_F(ReplacingFileTest, OneNeverCompletedLeavesTheOlderFileAndNoPart) {
    {
        ReplacingFile output(target);
        ASSERT_TRUE(output.ready());
        std::ofstream(output.path()) << "half of a newer";
        // The older target and the unfinished file beside it.
        EXPECT_EQ(entries_in(folder), 2u);
    }
    EXPECT_EQ(text_of(target), "older");
    EXPECT_EQ(entries_in(folder), 1u);
}

TEST_F(ReplacingFileTest, TheFileGetsThePermissionsOfAnyNewFile) {
    // With this mask a new file gets 0666 & ~022 = 0644, whereas one made by mkstemp would have
    // 0600. The file is examined right after construction, so it must already exist by then.
    const mode_t mask = umask(022);
    ReplacingFile output(target + ".new");
    struct stat status {};
    ASSERT_EQ(stat(output.path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    umask(mask);
}

// Renaming over a link would replace the link, and over a device the device.
TEST_F(ReplacingFileTest, ALinkIsFollowedAndADeviceWrittenInPlace) {
    std::filesystem::create_symlink(target, folder + "/link.png");
    ReplacingFile throughTheLink(folder + "/link.png");
    std::ofstream(throughTheLink.path()) << "newer";
    ASSERT_TRUE(throughTheLink.replaceTarget());
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link.png"));
    EXPECT_EQ(text_of(target), "newer");

    ReplacingFile device("/dev/null");
    // A device gets no temporary file: the path to write to is the device itself, and
    // replaceTarget then succeeds without renaming.
    EXPECT_EQ(device.path(), "/dev/null");
    EXPECT_TRUE(device.replaceTarget());
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(ReplacingFileTest, AFolderThatIsMissingGivesNoFileAndSaysWhy) {
    ReplacingFile output(folder + "/absent/shot.png");
    EXPECT_FALSE(output.ready());
    EXPECT_EQ(output.fault(), "No such file or directory");
    // Completion must fail too, so a caller that looks only at this result still learns that
    // nothing was written.
    EXPECT_FALSE(output.replaceTarget());
}

// /dev/fd/N of a pipe links to "pipe:[N]", which is no path: the name given is written in place.
TEST_F(ReplacingFileTest, APipeByItsDescriptorsLinkIsWrittenInPlace) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string byDescriptor = "/dev/fd/" + std::to_string(ends[1]);
    {
        ReplacingFile output(byDescriptor);
        ASSERT_TRUE(output.ready()) << output.fault();
        EXPECT_EQ(output.path(), byDescriptor);
        std::ofstream(output.path()) << "through the pipe";
        EXPECT_TRUE(output.replaceTarget());
    }
    // Closing the last write end before reading means that an empty pipe would give 0 bytes and a
    // failed check rather than a read that waits forever. The 16 expected bytes are the text's
    // length, and the zeroed buffer supplies its terminator.
    close(ends[1]);
    char received[64] = {};
    EXPECT_EQ(read(ends[0], received, sizeof received), 16);
    EXPECT_STREQ(received, "through the pipe");
    close(ends[0]);
}

}  // namespace
