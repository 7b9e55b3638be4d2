/*
 * Classifies font paths and names by their text alone, without touching a file.
 */
#include "platform/font/system_fonts.h"

#include <charconv>

namespace {

constexpr std::string_view firmware_prefix = "flash0:/";
constexpr std::string_view firmware_folder = "flash0/";

constexpr int regular_char_height = 17;
constexpr int small_char_height = 14;

// The console numbers its Latin fonts ltn0 to ltn15; 8 and above are the small sizes.
constexpr int first_small_latin_font = 8;
constexpr int last_small_latin_font = 15;

}  // namespace

bool is_firmware_path(std::string_view path) {
    return path.starts_with(firmware_prefix);
}

std::string firmware_file(std::string_view path) {
    std::string file(firmware_folder);
    // Cuts the prefix by length without checking it, so the path has to have passed
    // is_firmware_path(): "flash0:/font/ltn0.pgf" becomes "flash0/font/ltn0.pgf".
    file += path.substr(firmware_prefix.size());
    return file;
}

std::string file_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

int system_font_char_height(std::string_view name) {
    constexpr std::string_view latin_prefix = "ltn";
    if (!name.starts_with(latin_prefix)) {
        return regular_char_height;
    }
    const char* digits = name.data() + latin_prefix.size();
    int number = 0;
    // Parsing stops at the first character that is not a digit: "ltn8.pgf" gives 8 and so height
    // 14, "ltn16.pgf" gives 16 and so 17. "ltn.pgf" has no number and also gets 17.
    const auto [end, error] = std::from_chars(digits, name.data() + name.size(), number);
    const bool numbered = error == std::errc() && end != digits;
    return numbered && number >= first_small_latin_font && number <= last_small_latin_font
               ? small_char_height
               : regular_char_height;
}
