/*
 * Numbers a screenshot from the names already in the folder, then writes the frame there as a PNG.
 * No counter is kept between calls, so the folder is the only record of what was used.
 */
#include "platform/sdl/screenshot_folder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/decode/png_writer.h"
#include "platform/kit.h"

namespace {

constexpr std::string_view name_prefix = "hanashi-";
constexpr std::string_view name_suffix = ".png";

// The number of a file named hanashi-N.png; 0 for any other name.
uint64_t numberOfName(std::string_view name) {
    if (!name.starts_with(name_prefix) || !name.ends_with(name_suffix)) {
        return 0;
    }
    // The prefix and suffix cannot overlap, so this length is never negative; "hanashi-.png"
    // leaves no digits.
    std::string_view digits =
        name.substr(name_prefix.size(), name.size() - name_prefix.size() - name_suffix.size());
    uint64_t number = 0;
    auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Parsing stops at the first non-digit, so "12a" ends early and counts as 0, as does a number
    // too large for 64 bits.
    if (digits.empty() || fault != std::errc() || end != digits.data() + digits.size()) {
        return 0;
    }
    return number;
}

}  // namespace

std::string nextScreenshotPath(const std::string& folder) {
    uint64_t highest = 0;
    std::error_code fault;
    // With the error code, a folder that cannot be opened gives an empty walk, and numbering
    // starts at 1.
    for (const auto& entry : std::filesystem::directory_iterator(folder, fault)) {
        highest = std::max(highest, numberOfName(entry.path().filename().string()));
    }
    char name[40];
    // Four digits is a minimum: 9999 is followed by 10000.
    std::snprintf(name, sizeof name, "hanashi-%04llu.png", static_cast<unsigned long long>(highest + 1));
    return folder + "/" + name;
}

std::optional<std::string> saveScreenshot(const uint16_t* pixels, const std::string& folder,
                                          std::string& fault) {
    std::error_code folderFault;
    std::filesystem::create_directories(folder, folderFault);
    if (folderFault) {
        fault = folderFault.message();
        return std::nullopt;
    }
    std::string path = nextScreenshotPath(folder);
    if (!write_png_file(path, pixels, screen_width, screen_height, fault)) {
        return std::nullopt;
    }
    return path;
}
