#include "platform/console.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

// An open directory stream, closed when the holder goes.
class DirectoryHandle {
public:
    explicit DirectoryHandle(const std::string& path) : directory(opendir(path.c_str())) {}
    ~DirectoryHandle() {
        if (directory) {
            closedir(directory);
        }
    }
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;

    DIR* get() const { return directory; }

private:
    DIR* directory;
};

bool standard_input_closed = false;

// The failures that say nothing is there, as against something there that cannot be reached.
bool is_missing(int fault) {
    return fault == ENOENT || fault == ENOTDIR;
}

// Only ASCII letters have a case here: every other byte, those of UTF-8 included, is itself.
char ascii_lower(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

}  // namespace

std::vector<std::string> list_directory(std::string_view path) {
    return read_directory(path).names;
}

FolderListing read_directory(std::string_view path) {
    FolderListing listing;
    DirectoryHandle directory{std::string(path)};
    if (!directory.get()) {
        if (!is_missing(errno)) {
            listing.reason = std::strerror(errno);
        }
        return listing;
    }
    while (const dirent* entry = readdir(directory.get())) {
        listing.names.emplace_back(entry->d_name);
    }
    // std::string compares as unsigned bytes, so every file system lists in the same order.
    std::sort(listing.names.begin(), listing.names.end());
    return listing;
}

bool file_status(std::string_view path) {
    struct stat status;
    return stat(std::string(path).c_str(), &status) == 0;
}

std::string file_status_fault(std::string_view path) {
    struct stat status;
    if (stat(std::string(path).c_str(), &status) == 0 || is_missing(errno)) {
        return {};
    }
    return std::strerror(errno);
}

bool same_name_any_case(std::string_view left, std::string_view right) {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(),
                      [](char a, char b) { return ascii_lower(a) == ascii_lower(b); });
}

std::string find_path_any_case(std::string_view path) {
    if (file_status(path)) {
        return std::string(path);
    }
    std::string found;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const std::string folder = found.empty() ? "." : found;
        std::string exact = found + std::string(name);
        if (name.empty() || name == "." || name == ".." || file_status(exact)) {
            found = std::move(exact);
        } else {
            // Only a missing name costs a listing of its folder.
            const std::string* match = nullptr;
            const std::vector<std::string> entries = list_directory(folder);
            for (const std::string& entry : entries) {
                if (entry != "." && entry != ".." && same_name_any_case(entry, name)) {
                    if (match != nullptr) {
                        return {};
                    }
                    match = &entry;
                }
            }
            if (match == nullptr) {
                return {};
            }
            found += *match;
        }
        if (slash == std::string_view::npos) {
            return found;
        }
        found += '/';
        path.remove_prefix(slash + 1);
    }
}

uint64_t current_tick() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1'000'000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

bool change_to_program_folder(std::string_view programPath) {
    const size_t lastSlash = programPath.rfind('/');
    if (lastSlash == std::string_view::npos) {
        return true;
    }
    // "/hanashi" lies in the root folder, which the part before its '/' would leave empty.
    const std::string folder(programPath.substr(0, lastSlash == 0 ? 1 : lastSlash));
    return chdir(folder.c_str()) == 0;
}

void open_closed_standard_streams() {
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // open gives the lowest free descriptor, which is this one.
        if (open("/dev/null", O_RDWR) == descriptor && descriptor == STDIN_FILENO) {
            standard_input_closed = true;
        }
    }
}

bool started_without_standard_input() {
    return standard_input_closed;
}
