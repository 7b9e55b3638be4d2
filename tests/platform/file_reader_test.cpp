// The one reader of the files a run is handed: regular files only for a novel's files, each
// kind held to its largest size, nothing that can block, and a reason for every refusal.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/file_reader.h"
#include "platform/kit_settings.h"

namespace {

// Gives the file reader paths of many kinds and checks the fault, the reason and the bytes that
// come back. Limits of 8 bytes, put in force by a KitSettingsScope, let files of eight and nine
// bytes test the boundary. Each refusal is a row whose function first makes the thing at the path,
// and one loop reads them all. Separate tests cover successful reads, a huge sparse file, the
// start of a file and a pipe.
KitSettings smallLimits() {
    KitSettings settings = desktop_kit_settings();
    settings.largest_info_file = 8;
    settings.largest_pad_script = 8;
    return settings;
}

// The path is returned so that a call can stand directly as the argument of a read. An existing
// comment on the row's make function asks for the same shape.
std::string writtenFile(const std::string& name, const std::string& bytes) {
    const std::string path = fixtures::temp_path(name);
    fixtures::write_bytes(path, fixtures::Bytes(bytes.begin(), bytes.end()));
    return path;
}

struct RefusedCase {
    const char* name;
    std::function<std::string()> make;  // makes the thing at a path and gives the path
    FileKind kind;
    FileFault fault;
    const char* reason;
};

// /dev/zero appears twice because the kind decides: it is refused outright as an info file, but
// read as a pad script until it passes the limit. The reasons that name 8 bytes hold only while
// the small limits are in force.
const RefusedCase refused_cases[] = {
    {"missing file", [] { return fixtures::temp_path("none.txt"); }, FileKind::info, FileFault::missing,
     "no such file"},
    {"missing folder on the way", [] { return writtenFile("plain", "x") + "/info.txt"; }, FileKind::info,
     FileFault::missing, "no such file"},
    {"folder",
     [] {
         const std::string path = fixtures::temp_path("a_folder");
         // No error is raised when the folder already exists, so the test can run again in the
         // same place.
         std::filesystem::create_directories(path);
         return path;
     },
     FileKind::script, FileFault::folder, "a folder, not a file"},
    {"folder as a pad script",
     [] {
         const std::string path = fixtures::temp_path("pad_folder");
         std::filesystem::create_directories(path);
         return path;
     },
     FileKind::padScript, FileFault::folder, "a folder, not a file"},
    {"FIFO without a writer",
     [] {
         const std::string path = fixtures::temp_path("fifo.png");
         // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
         // reader that opened it that way would hang. If the FIFO remains from an earlier run this
         // call fails, which does no harm because the path still names a FIFO.
         mkfifo(path.c_str(), 0600);
         return path;
     },
     FileKind::picture, FileFault::notRegularFile, "not a regular file"},
    {"character device", [] { return std::string("/dev/zero"); }, FileKind::info, FileFault::notRegularFile,
     "not a regular file"},
    {"over its kind's limit", [] { return writtenFile("nine.txt", "123456789"); }, FileKind::info,
     FileFault::tooLarge, "larger than 8 bytes"},
    {"device over a pad script's limit", [] { return std::string("/dev/zero"); }, FileKind::padScript,
     FileFault::tooLarge, "larger than 8 bytes"},
};

TEST(FileReader, RefusesWhatIsNoFileOfItsKindAndSaysWhy) {
    // The scope has a name so that it lives until the test ends. An unnamed temporary would be
    // gone before the loop.
    const KitSettingsScope limits(smallLimits());
    for (const RefusedCase& row : refused_cases) {
        const FileContents contents = read_file(row.make(), row.kind);
        EXPECT_EQ(contents.fault, row.fault) << row.name;
        EXPECT_EQ(contents.reason, row.reason) << row.name;
        // A refusal leaves no partial contents, even for the endless device, whose size shows only
        // by reading it.
        EXPECT_TRUE(contents.bytes.empty()) << row.name;
        EXPECT_FALSE(contents.read()) << row.name;
    }
}

TEST(FileReader, ReadsARegularFileWholeWithItsStamp) {
    const KitSettingsScope limits(smallLimits());
    // Eight bytes is exactly the limit and is accepted, while the nine bytes in the table are
    // refused: the limit is inclusive.
    const std::string path = writtenFile("eight.txt", "12345678");
    const FileContents contents = read_file(path, FileKind::info);
    ASSERT_TRUE(contents.read()) << contents.reason;
    EXPECT_EQ(contents.bytes, "12345678");
    EXPECT_EQ(contents.reason, "");
    EXPECT_EQ(contents.stamp, file_stamp(path));
    EXPECT_TRUE(contents.stamp.regular);
}

TEST(FileReader, AnEmptyFileIsReadAsNoBytes) {
    const FileContents contents = read_file(writtenFile("empty.txt", ""), FileKind::script);
    // Empty bytes alone do not mean failure, so callers have to ask read() to tell an empty file
    // from a refused one.
    EXPECT_TRUE(contents.read()) << contents.reason;
    EXPECT_EQ(contents.bytes, "");
}

// The size is taken from the open file's status, so a sparse file of gigabytes costs nothing.
TEST(FileReader, ASparseGiantIsRefusedUnread) {
    const std::string path = fixtures::temp_path("sparse_info.txt");
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(descriptor, 0);
    // Extending the file this way sets its length to 2 GiB without writing data. The off_t is
    // needed because 2 << 30 does not fit in a 32-bit int.
    ASSERT_EQ(ftruncate(descriptor, off_t{2} << 30), 0);
    close(descriptor);
    // No small limits are set in this test, so the reason names the 1 MiB of the settings in force
    // by default.
    const FileContents contents = read_file(path, FileKind::info);
    EXPECT_EQ(contents.fault, FileFault::tooLarge);
    EXPECT_EQ(contents.reason, "larger than 1 MiB");
}

TEST(FileReader, TheStartOfAFileIsReadUpToTheCountAsked) {
    const std::string path = writtenFile("start.png", "0123456789");
    EXPECT_EQ(read_file_start(path, FileKind::picture, 4).bytes, "0123");
    // Asking for more than the file holds is no failure: a count of 64 gives the ten bytes there
    // are.
    EXPECT_EQ(read_file_start(path, FileKind::picture, 64).bytes, "0123456789");
    EXPECT_EQ(read_file_start(fixtures::temp_path("none.png"), FileKind::picture, 4).reason, "no such file");
}

// What a pad script read from a pipe that carried the bytes gives.
FileContents padScriptThroughAPipe(const std::string& written) {
    int ends[2];
    if (pipe(ends) != 0) {
        ADD_FAILURE() << "cannot make a pipe";
        return {};
    }
    // The bytes are written before anyone reads, which works only while they fit in the pipe's
    // buffer. A longer text would block here for good.
    EXPECT_EQ(write(ends[1], written.data(), written.size()), static_cast<ssize_t>(written.size()));
    // The writing end must be closed before the read, or the reader would never see the end of the
    // stream.
    close(ends[1]);
    FileContents contents = read_stream(ends[0], FileKind::padScript);
    close(ends[0]);
    return contents;
}

// A pad script is the user's own input: a pipe is read as it comes, up to the same limit.
TEST(FileReader, APadScriptMayComeThroughAPipe) {
    const KitSettingsScope limits(smallLimits());
    // With its newline the first script has 7 bytes and the second has 9, one on each side of the
    // limit of 8.
    EXPECT_EQ(padScriptThroughAPipe("wait 1\n").bytes, "wait 1\n");
    EXPECT_EQ(padScriptThroughAPipe("wait 100\n").reason, "larger than 8 bytes");
}

}  // namespace
