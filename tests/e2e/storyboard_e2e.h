#pragma once
// Shared ground of the storyboard's end-to-end tests: a demo novel copied into a fixture root,
// runs of hanashi storyboard, and the pages a script has, found from its lines as an author
// reads them.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/hanashi_run.h"

namespace e2e {

inline const std::string umbrella_novel = "01-the-borrowed-umbrella";

// Copies the demo novel of the tree into novels/ of the root; answers its folder.
inline std::string copyDemoNovel(const FixtureRoot& root, const std::string& name) {
    const std::string folder = root.novelFolder(name);
    std::filesystem::copy(
        std::filesystem::path(HANASHI_SOURCE_DIR) / "novels" / name, folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return folder;
}

// The file the storyboard writes for a page.
inline std::string pageName(std::size_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "page-%04zu.png", number);
    return name;
}

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline RunResult runStoryboard(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {"storyboard"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return runHanashi(words);
}

// The line numbers (from 1) at which a script waits for Cross: lines whose command word is a
// leading part of "text" and whose argument is neither "~" nor begins with "@".
inline std::vector<int> waitingLines(const std::string& script) {
    std::vector<int> waits;
    std::string_view rest = script;
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t separator = line.find_first_of(" \t\r");
        const std::string_view word = line.substr(0, separator);
        const std::string_view argument =
            separator == std::string_view::npos ? line : line.substr(separator + 1);
        if (std::string_view("text").starts_with(word) && argument != "~" && !argument.starts_with('@')) {
            waits.push_back(number);
        }
    }
    return waits;
}

}  // namespace e2e
