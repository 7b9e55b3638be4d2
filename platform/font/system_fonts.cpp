#include "platform/font/system_fonts.h"

#include <charconv>

namespace {

constexpr std::string_view firmwarePrefix = "flash0:/";
constexpr std::string_view firmwareFolder = "flash0/";

constexpr int regularCharHeight = 17;
constexpr int smallCharHeight = 14;

// The console numbers its Latin fonts ltn0 to ltn15; 8 and above are the small sizes.
constexpr int firstSmallLatinFont = 8;
constexpr int lastSmallLatinFont = 15;

}  // namespace

bool is_firmware_path(std::string_view path) {
    return path.starts_with(firmwarePrefix);
}

std::string firmware_file(std::string_view path) {
    std::string file(firmwareFolder);
    file += path.substr(firmwarePrefix.size());
    return file;
}

std::string file_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

int system_font_char_height(std::string_view name) {
    constexpr std::string_view latinPrefix = "ltn";
    if (!name.starts_with(latinPrefix)) {
        return regularCharHeight;
    }
    const char* digits = name.data() + latinPrefix.size();
    int number = 0;
    const auto [end, error] = std::from_chars(digits, name.data() + name.size(), number);
    const bool numbered = error == std::errc() && end != digits;
    return numbered && number >= firstSmallLatinFont && number <= lastSmallLatinFont ? smallCharHeight
                                                                                     : regularCharHeight;
}
