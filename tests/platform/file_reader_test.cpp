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
#include "platform/kit_services.h"
#include "platform/kit_settings.h"

namespace {

KitSettings smallLimits() {
    KitSettings settings = desktop_kit_settings();
    settings.largest_info_file = 8;
    settings.largest_pad_script = 8;
    return settings;
}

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

const RefusedCase refused_cases[] = {
    {"missing file", [] { return fixtures::temp_path("none.txt"); }, FileKind::info, FileFault::missing,
     "no such file"},
    {"missing folder on the way", [] { return writtenFile("plain", "x") + "/info.txt"; }, FileKind::info,
     FileFault::missing, "no such file"},
    {"folder",
     [] {
         const std::string path = fixtures::temp_path("a_folder");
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
    const KitServices limits(smallLimits());
    for (const RefusedCase& row : refused_cases) {
        const FileContents contents = read_file(row.make(), row.kind);
        EXPECT_EQ(contents.fault, row.fault) << row.name;
        EXPECT_EQ(contents.reason, row.reason) << row.name;
        EXPECT_TRUE(contents.bytes.empty()) << row.name;
        EXPECT_FALSE(contents.read()) << row.name;
    }
}

TEST(FileReader, ReadsARegularFileWholeWithItsStamp) {
    const KitServices limits(smallLimits());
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
    EXPECT_TRUE(contents.read()) << contents.reason;
    EXPECT_EQ(contents.bytes, "");
}

// The size is taken from the open file's status, so a sparse file of gigabytes costs nothing.
TEST(FileReader, ASparseGiantIsRefusedUnread) {
    const std::string path = fixtures::temp_path("sparse_info.txt");
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(ftruncate(descriptor, off_t{2} << 30), 0);
    close(descriptor);
    const FileContents contents = read_file(path, FileKind::info);
    EXPECT_EQ(contents.fault, FileFault::tooLarge);
    EXPECT_EQ(contents.reason, "larger than 1 MiB");
}

TEST(FileReader, TheStartOfAFileIsReadUpToTheCountAsked) {
    const std::string path = writtenFile("start.png", "0123456789");
    EXPECT_EQ(read_file_start(path, FileKind::picture, 4).bytes, "0123");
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
    EXPECT_EQ(write(ends[1], written.data(), written.size()), static_cast<ssize_t>(written.size()));
    close(ends[1]);
    FileContents contents = read_stream(ends[0], FileKind::padScript);
    close(ends[0]);
    return contents;
}

// A pad script is the user's own input: a pipe is read as it comes, up to the same limit.
TEST(FileReader, APadScriptMayComeThroughAPipe) {
    const KitServices limits(smallLimits());
    EXPECT_EQ(padScriptThroughAPipe("wait 1\n").bytes, "wait 1\n");
    EXPECT_EQ(padScriptThroughAPipe("wait 100\n").reason, "larger than 8 bytes");
}

}  // namespace

namespace {

// A file opened for reading in pieces gives its bytes in order, whatever the pieces' sizes.
TEST(OpenedFile, GivesTheFileInPiecesAndPassesOverWhatIsSkipped) {
    const std::string path = writtenFile("pieces.png", "0123456789");
    OpenedFile file = open_file(path, FileKind::picture);
    ASSERT_TRUE(file.opened()) << file.reason;
    EXPECT_EQ(file.stamp, file_stamp(path));
    char piece[4] = {};
    ASSERT_EQ(file.read(piece, 3), 3u);
    EXPECT_EQ(std::string(piece, 3), "012");
    EXPECT_EQ(file.skip(4), 4u);
    ASSERT_EQ(file.read(piece, 4), 3u);
    EXPECT_EQ(std::string(piece, 3), "789");
    EXPECT_EQ(file.read(piece, 4), 0u);
    EXPECT_EQ(file.skip(5), 0u);
    EXPECT_EQ(file.fault, FileFault::none);
}

TEST(OpenedFile, RefusesWhatReadFileRefusesAndAFileThatGrowsPastItsLimit) {
    const KitServices limits(smallLimits());
    for (const RefusedCase& row : refused_cases) {
        if (row.kind == FileKind::padScript) {
            continue;  // only read_file reads streams
        }
        const OpenedFile file = open_file(row.make(), row.kind);
        EXPECT_FALSE(file.opened()) << row.name;
        EXPECT_EQ(file.fault, row.fault) << row.name;
        EXPECT_EQ(file.reason, row.reason) << row.name;
    }
    const std::string path = writtenFile("grows.txt", "12345678");
    OpenedFile file = open_file(path, FileKind::info);
    ASSERT_TRUE(file.opened()) << file.reason;
    fixtures::write_bytes(path, fixtures::Bytes(20, 'x'));
    char bytes[32];
    while (file.read(bytes, 3) > 0) {
    }
    EXPECT_EQ(file.fault, FileFault::tooLarge);
    EXPECT_EQ(file.reason, "larger than 8 bytes");
}

// A novel's folder with a file, a link to it, a link out of the folder, and a link to the folder
// itself beside it.
struct ConfinedFolder {
    std::string root = fixtures::temp_path("confined");
    std::string folder = root + "/novel";
    std::string linked = root + "/linked_novel";

    ConfinedFolder() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(folder + "/background");
        fixtures::write_bytes(folder + "/background/inside.png", fixtures::Bytes(4, 'i'));
        fixtures::write_bytes(root + "/private.png", fixtures::Bytes(4, 'p'));
        std::filesystem::create_symlink("inside.png", folder + "/background/link_inside.png");
        std::filesystem::create_symlink("../../private.png", folder + "/background/link_out.png");
        std::filesystem::create_symlink(root + "/private.png", folder + "/background/absolute_out.png");
        std::filesystem::create_symlink("novel", linked);
    }
};

struct ConfinedCase {
    const char* name;
    const char* folder;  // "novel" or "linked_novel": the folder the file is confined to
    const char* file;    // inside that folder
    FileFault fault;
};

const ConfinedCase confined_cases[] = {
    {"a file inside", "novel", "background/inside.png", FileFault::none},
    {"a link to a file inside", "novel", "background/link_inside.png", FileFault::none},
    {"a link out of the folder", "novel", "background/link_out.png", FileFault::linkOutOfNovel},
    {"an absolute link out of the folder", "novel", "background/absolute_out.png", FileFault::linkOutOfNovel},
    {"a name that climbs out", "novel", "background/../../private.png", FileFault::linkOutOfNovel},
    {"a file of a folder that is a link", "linked_novel", "background/inside.png", FileFault::none},
    {"a link out of a folder that is a link", "linked_novel", "background/link_out.png",
     FileFault::linkOutOfNovel},
    {"a missing file", "novel", "background/none.png", FileFault::missing},
};

TEST(FileReader, AFileConfinedToAFolderIsRefusedWhereItResolvesOutOfIt) {
    const ConfinedFolder made;
    for (const ConfinedCase& row : confined_cases) {
        const std::string folder = made.root + "/" + row.folder;
        const std::string path = folder + "/" + row.file;
        const FileContents whole = read_file(path, FileKind::picture, folder);
        const OpenedFile opened = open_file(path, FileKind::picture, folder);
        EXPECT_EQ(whole.fault, row.fault) << row.name;
        EXPECT_EQ(opened.fault, row.fault) << row.name;
        if (row.fault == FileFault::none) {
            EXPECT_EQ(whole.bytes, "iiii") << row.name;
        } else if (row.fault == FileFault::linkOutOfNovel) {
            EXPECT_EQ(whole.reason, "a link out of the novel's folder") << row.name;
            EXPECT_EQ(opened.reason, "a link out of the novel's folder") << row.name;
        }
    }
    // Unconfined, the kit reads what the path names, as before.
    EXPECT_EQ(read_file(made.folder + "/background/link_out.png", FileKind::picture).bytes, "pppp");
}

}  // namespace
