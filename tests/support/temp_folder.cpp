#include "support/temp_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace support {

TempFolder::TempFolder(std::string_view prefix) : owner(getpid()) {
    std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    root = pattern;
}

TempFolder::~TempFolder() {
    if (getpid() == owner) {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
}

// The old file is removed rather than truncated: file systems such as ext4 flush a file that is
// truncated and written again to the disk at once, which would make a fuzzer wait for each input.
std::filesystem::path TempFolder::write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

WorkingFolder::WorkingFolder(std::string_view prefix)
    : previous(std::filesystem::current_path()), folder(prefix) {
    std::filesystem::current_path(folder.path());
}

WorkingFolder::~WorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
}

}  // namespace support
