#pragma once
// The pages of a novel as the storyboard finds them: a page ends where the script waits for
// Cross, and the last one at the end of the script.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "script/pages.h"
#include "script/script.h"

// The pages a storyboard shows, numbered from 1 as the reader turns them.
struct PageRange {
    uint64_t first = 1;
    std::optional<uint64_t> last;  // empty: to the end of the novel

    bool holds(uint64_t page) const { return page >= first && (!last || page <= *last); }
};

// One page: the commands whose run built it and the pictures they loaded.
struct StoryboardPage {
    uint64_t number = 0;
    std::size_t firstCommand = 0;  // index of the first command run for it
    std::size_t endCommand = 0;    // one past the last; firstCommand where none ran
    // Each picture as the novel's folder holds it, "background/room.png", in the order loaded.
    std::vector<std::string> pictures;
};

// The file of a page's picture in the storyboard's folder: page-0001.png, ..., page-12345.png.
std::string pageFileName(uint64_t number);

// How many pages a reader turns through: one for each text that waits, and one more where
// commands other than blank and comment lines follow the last of them; a script without any
// is one page, the screen as it stands.
uint64_t countPages(const Script& script);

// The storyboard's page of the script's page, with its pictures.
StoryboardPage describePage(uint64_t number, const Page& page);
