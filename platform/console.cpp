#include "platform/console.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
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

}  // namespace

std::vector<std::string> list_directory(std::string_view path) {
    std::vector<std::string> names;
    DirectoryHandle directory{std::string(path)};
    if (!directory.get()) {
        return names;
    }
    while (const dirent* entry = readdir(directory.get())) {
        names.emplace_back(entry->d_name);
    }
    // std::string compares as unsigned bytes, so every file system lists in the same order.
    std::sort(names.begin(), names.end());
    return names;
}

bool file_status(std::string_view path) {
    struct stat status;
    return stat(std::string(path).c_str(), &status) == 0;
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
