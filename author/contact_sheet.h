#pragma once
// The contact sheet: the storyboard's pages at half size in one PNG grid, each with its number
// under it, for a quick look or a post. A sheet is at most 4096 x 4096 pixels, so a long novel's
// sheet holds its first pages only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int contact_sheet_limit = 4096;

struct ContactSheetLayout {
    int columns = 0;
    int rows = 0;
    std::size_t pagesShown = 0;  // the first pages of those asked for, as many as fit
    int width = 0;
    int height = 0;
};

// A grid about as tall as it is wide, within the limit.
ContactSheetLayout contactSheetLayout(std::size_t pages);

// Draws the sheet of the pages whose pictures lie in folder (page-0001.png, ...) through the
// kit and writes it to path. False when it cannot be written, with the reason in fault.
bool writeContactSheet(const std::string& path, const std::string& folder, const std::vector<uint64_t>& pages,
                       std::string& fault);
