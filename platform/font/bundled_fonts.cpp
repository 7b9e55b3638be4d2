#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/font/installed_fonts.h"

// The web page carries its fonts in the folder "/fonts" of its file system: DejaVu Sans, and
// WenQuanYi Micro Hei where a novel's text needs Chinese, Japanese or Korean characters.
namespace {

constexpr const char* substitute_file = "/fonts/DejaVuSans.ttf";
constexpr const char* fallback_files[] = {"/fonts/DejaVuSans.ttf", "/fonts/wqy-microhei.ttc"};

}  // namespace

const std::string& substitute_font_file() {
    static const std::string substitute = file_status(substitute_file) ? substitute_file : "";
    return substitute;
}

// Without an index of their characters, each face's own character map answers.
const std::vector<FallbackFont>& fallback_fonts() {
    static const std::vector<FallbackFont> fallbacks = [] {
        std::vector<FallbackFont> found;
        for (const char* file : fallback_files) {
            if (file_status(file)) {
                found.push_back(FallbackFont{file, 0, [](char32_t) { return true; }});
            }
        }
        return found;
    }();
    return fallbacks;
}
