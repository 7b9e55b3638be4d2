#pragma once
// Helpers for tests that build a novels/ tree: a scratch working folder, files of given bytes,
// and a capture of the program's log on std::cout.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "support/temp_folder.h"

// A temporary folder of the test's own, made the working folder for the test's lifetime; the
// previous working folder comes back and the tree is removed afterwards.
using ScratchWorkingFolder = support::WorkingFolder;

// Writes bytes to a file relative to the working folder, making its folders first.
inline void writeFile(const std::string& path, std::string_view bytes) {
    const std::filesystem::path filePath(path);
    if (filePath.has_parent_path()) {
        std::filesystem::create_directories(filePath.parent_path());
    }
    std::ofstream file(filePath, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void makeFolder(const std::string& path) {
    std::filesystem::create_directories(path);
}

// A novel folder under novels/ with an info.txt that gives only its title.
inline void makeNovel(const std::string& name, std::string_view title) {
    writeFile("novels/" + name + "/info.txt", "title=" + std::string(title) + "\n");
}

inline void copyFixture(const std::string& fixtureName, const std::string& path) {
    std::filesystem::copy_file(std::string(HANASHI_TESTS_DIR) + "/library/fixtures/" + fixtureName, path,
                               std::filesystem::copy_options::overwrite_existing);
}

// Everything written to std::cout while it lives.
class CapturedOutput {
public:
    CapturedOutput() : saved(std::cout.rdbuf(captured.rdbuf())) {}
    ~CapturedOutput() { std::cout.rdbuf(saved); }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    std::string text() const { return captured.str(); }

private:
    std::ostringstream captured;
    std::streambuf* saved;
};
