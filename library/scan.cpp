#include <iostream>
#include <memory>

#include "library/novel.h"
#include "platform/console.h"
#include "platform/log_text.h"

void scanNovels(NovelList& novels) {
    const std::string base = "novels/";
    std::cout << "Scanning " << base << " for novels" << '\n' << std::flush;

    // The listing gives "." and ".." like any other entry; every other name is considered,
    // dot-folders and plain files included.
    for (const std::string& name : list_directory(base)) {
        if (name == "." || name == "..") {
            continue;
        }
        const std::string path = base + name;
        if (!file_status(path + "/info.txt")) {
            std::cout << log_text(path) << " doesn't contain an info.txt file" << '\n' << std::flush;
            continue;
        }
        std::cout << "Adding: " << log_text(path) << '\n' << std::flush;
        novels.push_back(std::make_unique<Novel>(path));
    }
}
