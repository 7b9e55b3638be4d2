/*
 * Builds the folder of a fresh novel step by step and stops at the first step that fails. Both
 * helpers answer an empty string on success and a sentence on failure, and makeNewNovel carries
 * that string from step to step, so the caller gets the first failure. Each folder is made before
 * the file that goes into it. Nothing is rolled back: what was made before a failure stays on
 * disk.
 */
#include "author/new_novel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

constexpr std::string_view starting_script =
    R"(# The story, one command a line. A word may be shortened: t is text, b is bgload.
#
# bgload room.png          shows background/room.png, stretched to the screen, and
#                          removes the characters shown
# setimg girl.png 200 62   shows foreground/girl.png at 200, 62 in the pixels of the
#                          background, over the pictures shown
# text @Words.             adds the words and goes straight on
# text ~                   adds an empty line and goes straight on
# text !                   adds an empty line and waits
# cleartext                adds the line "-- cleartext --"
#
# Run `hanashi check` on the novel's folder before you give it to readers.
text The story begins here. Press Cross to read on.
text @Lines with an @ appear together
text with the next line that waits.
)";

// Writes a new file; an existing one is never opened.
std::string writeNewFile(const std::filesystem::path& path, std::string_view bytes) {
    // O_EXCL makes the test for an existing name and the creation one step, so a file that appears
    // in between makes open fail.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0) {
        return "cannot make " + path.string() + ": " + std::strerror(errno);
    }
    std::size_t written = 0;
    // One write may take only part of the bytes: if it takes 12 of 20, the next call asks for the
    // remaining 8.
    while (written < bytes.size()) {
        const ssize_t count = write(file, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // The reason is read before close, which may set errno itself.
            const std::string fault = std::strerror(errno);
            close(file);
            return "cannot write " + path.string() + ": " + fault;
        }
        written += static_cast<std::size_t>(count);
    }
    return close(file) == 0 ? std::string() : "cannot write " + path.string() + ": " + std::strerror(errno);
}

std::string makeFolder(const std::filesystem::path& path) {
    std::error_code fault;
    // create_directory also answers false, with no error set, for a folder that is there already.
    if (!std::filesystem::create_directory(path, fault)) {
        return "cannot make the folder " + path.string() + ": " +
               (fault ? fault.message() : "it exists already");
    }
    return {};
}

}  // namespace

std::string makeNewNovel(const std::string& folder, const std::string& title) {
    const std::filesystem::path novel(folder);
    std::error_code fault;
    // symlink_status looks at the link itself, so a link that leads nowhere counts as existing
    // too.
    if (std::filesystem::exists(std::filesystem::symlink_status(novel, fault))) {
        return folder + " exists already; a new novel needs a folder of its own";
    }
    // For a/b/tale this makes a and a/b. The fault is not read: without its parent, makeFolder
    // fails next and gives the reason.
    if (novel.has_parent_path()) {
        std::filesystem::create_directories(novel.parent_path(), fault);
    }
    std::string failure = makeFolder(novel);
    const std::string info = "title=" + title + "\n";
    if (failure.empty()) {
        failure = writeNewFile(novel / "info.txt", info);
    }
    if (failure.empty()) {
        failure = makeFolder(novel / "script");
    }
    if (failure.empty()) {
        failure = writeNewFile(novel / "script" / "main.scr", starting_script);
    }
    if (failure.empty()) {
        failure = makeFolder(novel / "background");
    }
    if (failure.empty()) {
        failure = makeFolder(novel / "foreground");
    }
    return failure;
}
