#pragma once
// Novels written into a temporary folder for the checker's tests, and the checker run on them
// with the tests' fixed-metrics fonts and a program share the test gives.

#include <filesystem>
#include <string>
#include <vector>

#include "author/novel_report.h"
#include "platform/kit.h"
#include "support/temp_folder.h"

namespace checked {

// The bytes of a PNG file that holds only its header: all the checker reads of a picture.
std::string pngHeader(int width, int height);

// A temporary folder of the test's own holding novels/, removed with all it holds at the end.
class NovelsFolder {
public:
    NovelsFolder();

    // novels/<novel>, as checkNovel takes it.
    std::string novel(const std::string& novel) const;
    // Writes bytes to novels/<novel>/<relative>, making its folders.
    void write(const std::string& novel, const std::string& relative, const std::string& bytes) const;
    // A novel that gives no finding: a title, a 100 x 75 thumbnail and one page of text.
    void writeSoundNovel(const std::string& novel) const;

private:
    support::TempFolder temporary{"hanashi-check"};

public:
    const std::filesystem::path root = temporary.path();
};

// Checks the novel with 10-pixel characters, 14-pixel lines for the text and 17 for titles,
// and the program share given.
class Checker {
public:
    explicit Checker(ProgramShare program = {4u << 20, 0, "given by the test"}, bool handheld = false);
    NovelReport check(const std::string& folder) const;

    FontHandle textFont;
    FontHandle titleFont;
    CheckSettings settings;
};

// The findings with the novel's folder written as "N", so that a table can name their files.
std::vector<Finding> withFolderAsN(std::vector<Finding> findings, const std::string& folder);

}  // namespace checked
