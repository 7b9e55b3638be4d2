#include <iostream>
#include <memory>

#include "library/novel.h"
#include "platform/console.h"
#include "platform/log_text.h"

namespace {

const std::string catalogue_folder = "novels/";

}  // namespace

void scanNovels(NovelList& novels) {
    std::cout << "Scanning " << catalogue_folder << " for novels" << '\n' << std::flush;
    for (const std::string& path : catalogueEntries()) {
        if (!isNovelFolder(path)) {
            std::cout << log_text(path) << " doesn't contain an info.txt file" << '\n' << std::flush;
            continue;
        }
        std::cout << "Adding: " << log_text(path) << '\n' << std::flush;
        novels.push_back(std::make_unique<Novel>(path));
    }
}

// The listing gives "." and ".." like any other entry; every other name is considered,
// dot-folders and plain files included.
std::vector<std::string> catalogueEntries() {
    std::vector<std::string> paths;
    for (const std::string& name : list_directory(catalogue_folder)) {
        if (name != "." && name != "..") {
            paths.push_back(catalogue_folder + name);
        }
    }
    return paths;
}

bool isNovelFolder(const std::string& path) {
    return file_status(path + "/info.txt");
}
