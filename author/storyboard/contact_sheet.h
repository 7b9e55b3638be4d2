#pragma once
// The contact sheet: the storyboard's pages at half size in one PNG grid, each with its number
// under it, pages with errors framed in red, for a quick look or a post. A sheet is at most
// 4096 x 4096 pixels, so a long novel's pages go on as many sheets as they need.

#include <cstddef>
#include <cstdint>
#include <set>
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

// The most pages one sheet holds.
std::size_t contactSheetCapacity();
// The files of the sheets that so many pages need: path itself, then "sheet-2.png", ... beside it.
std::vector<std::string> contactSheetNames(const std::string& path, std::size_t pages);

// Draws the sheet of the pages whose pictures lie in folder (page-0001.png, ...) through the
// kit, those of marked framed, and writes it to path. False when it cannot be written, with
// the reason in fault.
bool writeContactSheet(const std::string& path, const std::string& folder, const std::vector<uint64_t>& pages,
                       const std::set<uint64_t>& marked, std::string& fault);
